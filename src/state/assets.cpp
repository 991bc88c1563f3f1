/*
 * Tells whether a drawn sprite covers a point, by taking the point back into the sprite's own
 * coordinates.
 */
#include "state/assets.h"

namespace game {

bool paints(const Sprite& sprite, double frame, const Placement& placement, Vec2 point) {
    const Vec2 local = placement.undo(point);
    const auto traced = std::ranges::find(outlines, &sprite, &Outline::sprite);
    if (traced == outlines.end()) return sprite.area().contains(local);
    // Outlines are measured from the frame's corner, not the origin.
    return traced->paints(sprite.frameAt(frame), local + sprite.origin);
}

} // namespace game
