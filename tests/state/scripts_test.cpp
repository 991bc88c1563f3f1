/*
 * Checks two shared drawing and lookup functions on a bare World and Canvas, with no game session.
 * Each gets small inputs whose answers can be worked out by hand.
 */
#include "state/scripts.h"

#include <gmock/gmock.h>

namespace game {
namespace {

TEST(SharedScripts, NearnessIsMeasuredToTheBoxAndTheCountIsClamped) {
    // Placed at x 90, this box spans -10 to 190 and so contains the origin. It ranks first at
    // distance 0, although its centre is farther off than both dots.
    constexpr Sprite wide{"wide", 0, 0, 1, {}, Shape::box({-100, -5, 100, 5})};
    constexpr Sprite dot{"dot", 0, 0, 1, {}, Shape::circle(1)};
    World world({});
    EXPECT_EQ(instance_nth_nearest<Instance>(world, {}, 1), nullptr);

    const Instance* far = &world.create<Instance>({0, 50}, &dot, 0);
    const Instance* around = &world.create<Instance>({90, 0}, &wide, 0);
    const Instance* near = &world.create<Instance>({0, 10}, &dot, 0);
    // Counting starts at 1; 0 is taken as 1, and 9 as the last of the three.
    for (const auto& [n, expected] : {std::pair{0, around}, {1, around}, {2, near}, {3, far}, {9, far}}) {
        EXPECT_EQ(instance_nth_nearest<Instance>(world, {}, n), expected) << n;
    }
}

TEST(SharedScripts, TheSweepGoesRoundTheCornersFromTheTopMiddle) {
    // An outline lists the centre, the top middle, the corners passed and the end point. Swapped x
    // values mirror the sweep, and 7.3 draws one full round.
    const struct {
        Vec2 from;
        Vec2 to;
        double fraction;
        std::vector<Vec2> outline;
    } cases[] = {
        {{0, 0}, {200, 100}, 0, {}},
        {{0, 0}, {200, 100}, 0.25, {{100, 50}, {100, 0}, {200, 0}, {200, 50}}},
        {{200, 0}, {0, 100}, 0.5, {{100, 50}, {100, 0}, {0, 0}, {0, 100}, {100, 100}}},
        {{0, 0}, {200, 100}, 7.3, {{100, 50}, {100, 0}, {200, 0}, {200, 100}, {0, 100}, {0, 0}, {100, 0}}},
    };
    for (const auto& [from, to, fraction, outline] : cases) {
        Canvas canvas;
        draw_rectangle_cd_tex(canvas, from, to, fraction, spr_okButton);
        std::vector<Vec2> drawn;
        for (const Draw& draw : canvas.draws()) {
            for (const FanVertex& vertex : std::get<FanDraw>(draw).vertices) drawn.push_back(vertex.at);
        }
        ASSERT_EQ(drawn.size(), outline.size()) << fraction;
        for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_LT(distance(drawn[i], outline[i]), tolerance) << fraction;
    }
}

} // namespace
} // namespace game
