/*
 * Draws a partly filled rectangle as a triangle fan: its centre, the middle of one side, the
 * corners already passed, then the point the sweep has reached.
 */
#include "state/scripts.h"

#include <cmath>

namespace game {

void draw_rectangle_cd_tex(Canvas& canvas, Vec2 from, Vec2 to, double fraction, const Sprite& texture) {
    if (fraction <= 0) return;
    fraction = std::min(fraction, 1.0);

    std::vector<FanVertex> vertices;
    const auto add = [&](Vec2 uv) {
        vertices.push_back({{std::lerp(from.x, to.x, uv.x), std::lerp(from.y, to.y, uv.y)}, uv});
    };
    add({0.5, 0.5});
    add({0.5, 0});

    double cornerFraction = 0.125;
    // Corners lie at 1/8, 3/8, 5/8 and 7/8 of the turn: a fraction of 0.4 adds two.
    for (const Vec2 corner : {Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}, Vec2{0, 0}}) {
        if (fraction >= cornerFraction) add(corner);
        cornerFraction += 0.25;
    }

    const Vec2 hand = polar(1, 90 - 360 * fraction);
    // Dividing by the longer component stretches the direction until it meets the square's edge.
    add(Vec2{0.5, 0.5} + hand * (0.5 / std::max(std::abs(hand.x), std::abs(hand.y))));
    canvas.fan(texture, std::move(vertices));
}

} // namespace game
