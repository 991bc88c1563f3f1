#pragma once

#include "platform/sdl/pictures.h"
#include "state/assets.h"

namespace game {

/// A baked frame at its logical size, read back from the assets folder.
class BakedFrame {
public:
    explicit BakedFrame(const Sprite& sprite, int frame = 0);

    int width() const { return pixels->w; }
    int height() const { return pixels->h; }
    SDL_Color at(int x, int y) const;
    /// How opaque the frame is at a point measured from its top left corner, from 0 to 1; 0 outside it.
    double cover(Vec2 point) const;

private:
    platform::sdl::Owned<SDL_Surface> pixels;
};

/// How opaque a drawn sprite is at a point of the screen, as its baked frame has it.
double coverAt(const SpriteDraw& draw, Vec2 point);

} // namespace game
