/*
 * Looks up pixels of a baked frame; coverAt first takes a screen point back through the sprite's
 * placement to a point from the picture's top left corner.
 */
#include "support/baked_frame.h"

#include "drive/session.h"

#include <cmath>

namespace game {

BakedFrame::BakedFrame(const Sprite& sprite, int frame)
    : pixels(platform::sdl::readFrame(assetFolder(), sprite, frame, 1)) {}

SDL_Color BakedFrame::at(int x, int y) const {
    // The pitch counts bytes, four to a pixel. Nothing checks x and y here.
    return static_cast<const SDL_Color*>(pixels->pixels)[y * pixels->pitch / 4 + x];
}

double BakedFrame::cover(Vec2 point) const {
    // Rounding down puts -0.5 at -1, outside the frame, where a plain cast would give 0.
    const int x = static_cast<int>(std::floor(point.x));
    const int y = static_cast<int>(std::floor(point.y));
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    return at(x, y).a / 255.0;
}

double coverAt(const SpriteDraw& draw, Vec2 point) {
    const Vec2 local = draw.placement.undo(point) + draw.sprite->origin;
    return BakedFrame(*draw.sprite, draw.frame).cover(local) * draw.alpha;
}

} // namespace game
