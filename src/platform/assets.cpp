/*
 * Tests a point against the painted runs of its row alone.
 */
#include "platform/assets.h"

namespace platform {

bool Outline::paints(int frame, Vec2 point) const {
    // Negating the whole test also rejects NaN, before any cast.
    if (!(point.x >= 0 && point.x < sprite->width && point.y >= 0 && point.y < sprite->height)) return false;
    // With height 40, frame 2 and y 5.7 give row 85.
    const auto row = static_cast<std::size_t>(frame * sprite->height + static_cast<int>(point.y));
    const auto column = static_cast<std::int16_t>(point.x);
    return std::ranges::any_of(runs.subspan(rows[row], rows[row + 1] - rows[row]),
                               [column](Run run) { return run.from <= column && column < run.to; });
}

} // namespace platform
