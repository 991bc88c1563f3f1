/*
 * Checks angles, placements and overlaps against points and shapes worked out by hand. Y grows
 * downwards on the screen, so a counterclockwise turn from the right leads to smaller y. Many
 * cases lie just inside or just outside an edge, where a test of bounding boxes alone would answer
 * wrongly.
 */
#include "platform/geometry.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

/// Reaches from its origin to the right.
constexpr Shape beam = Shape::box({0, -5, 100, 5});
/// Rises from (0, 100) to (100, 50).
constexpr Shape slope = Shape::quad({0, 100}, {100, 50}, {100, 150}, {0, 150});

Shape ball(double x, double y, double radius) { return Shape::circle(radius).placed({{x, y}}); }

TEST(Geometry, AnglesTurnCounterclockwiseOnTheScreen) {
    EXPECT_NEAR(polar(10, 90).y, -10, tolerance);
    EXPECT_NEAR(direction({0, 0}, {5, 5}), 315, tolerance);
}

TEST(Geometry, AShapeIsScaledThenTurnedThenMoved) {
    // Scaled to 200 long and then turned 45 degrees, the beam ends near (341, 59). Turning before
    // the uneven scaling would put the tip near (341, 129), and the first point would miss.
    const Shape turned = beam.placed({{200, 200}, {2, 1}, 45});
    EXPECT_TRUE(turned.contains({335, 65}));
    EXPECT_FALSE(turned.contains({343, 57})) << "past the tip";
    EXPECT_FALSE(turned.contains({300, 190})) << "inside the bounds only";

    const Shape mirrored = beam.placed({{}, {-1, 1}});
    EXPECT_TRUE(mirrored.contains({-50, 0}));
    EXPECT_FALSE(mirrored.contains({50, 0}));

    const Shape grown = Shape::circle(10).placed({{}, {2, 2}});
    EXPECT_TRUE(grown.contains({0, 19}));
    // The point is 21.2 from the centre, beyond the radius of 20, though within the circle's
    // bounds.
    EXPECT_FALSE(grown.contains({15, 15}));
}

TEST(Geometry, UndoingAPlacementFindsThePointThatLandsThere) {
    // Uneven scale with a turn, and a mirror with a turn, catch an undo that takes the steps in
    // the wrong order.
    for (const Placement& placement : {Placement{}, Placement{{200, 100}}, Placement{{200, 100}, {2, 0.5}, 30},
                                       Placement{{-10, 40}, {-1, 1}, 270}}) {
        for (const Vec2 local : {Vec2{}, Vec2{7, -3}, Vec2{-120, 45}}) {
            const Vec2 found = placement.undo(placement.apply(local));
            EXPECT_NEAR(found.x, local.x, tolerance);
            EXPECT_NEAR(found.y, local.y, tolerance);
        }
    }
}

TEST(Geometry, OverlapFollowsTheShapesAndNotTheirBounds) {
    // The slope's upper edge is y = 100 - x / 2. The ball at its foot is 13.4 from that edge with
    // a radius of 10, so it misses, and the first box ends at 85 where the edge is at 90. Shapes
    // that merely touch do not overlap.
    const struct {
        const char* what;
        Shape a;
        Shape b;
        bool overlap;
    } cases[] = {
        {"ball over the slope's foot", slope, ball(10, 80, 10), false},
        {"ball on the slope's top", slope, ball(90, 50, 10), true},
        {"ball buried", slope, ball(50, 120, 2), true},
        {"box over the slope's foot", slope, Shape::box({0, 60, 20, 85}), false},
        {"box in the slope", slope, Shape::box({20, 60, 40, 85}), true},
        {"box over a mirrored slope", slope.placed({{100, 0}, {-1, 1}}), Shape::box({80, 60, 100, 85}), false},
        {"beams crossed, no corner inside", beam, beam.placed({{50, 50}, {1, 1}, 90}), true},
        {"turned beams side by side", beam.placed({{}, {1, 1}, 45}), beam.placed({{20, 0}, {1, 1}, 45}), false},
        {"boxes that share an edge", beam, beam.placed({{100, 0}}), false},
        {"ball off a corner", beam, ball(108, 13, 10), false},
        {"balls apart on a diagonal", ball(0, 0, 10), ball(15, 15, 10), false},
        {"balls that meet", ball(0, 0, 10), ball(14, 14, 10), true},
    };
    // Asked both ways round, since the answer must not depend on which shape is asked.
    for (const auto& [what, a, b, overlap] : cases) {
        EXPECT_EQ(a.overlaps(b), overlap) << what;
        EXPECT_EQ(b.overlaps(a), overlap) << what;
    }
}

} // namespace
} // namespace platform
