/*
 * Checks that a window hides just those points of the screen where its picture is painted, and
 * that its alpha can switch this off. The first test compares hides() with the baked picture for
 * each frame of the traced sprites, pixel by pixel. The second keeps to one point and varies alpha
 * and Active.
 */
#include "support/baked_frame.h"
#include "ui/actor.h"

#include <gmock/gmock.h>

namespace game {
namespace {

class Window : public Actor {
public:
    explicit Window(const Sprite& picture, int shown = 0) : Actor(picture, layer::window) {
        position = {400, 240};
        frame = shown;
        opaque = true;
    }

    /// A point of the screen, measured from the top left corner of the window's frame.
    Vec2 at(Vec2 inFrame) const { return position - sprite->origin + inFrame; }
};

TEST(Covers, AWindowHidesWhereItsPictureIsPaintedAndNowhereElse) {
    for (const Sprite* sprite : tracedSprites) {
        for (int shown = 0; shown < sprite->frames; ++shown) {
            const BakedFrame picture(*sprite, shown);
            const Window window(*sprite, shown);
            int hiddenWrongly = 0;
            int shownWrongly = 0;
            // Two pixels beyond each edge are included, so a cover that reaches outside the frame
            // is noticed. Half a pixel is added to test the centres.
            for (int y = -2; y < sprite->height + 2; ++y) {
                for (int x = -2; x < sprite->width + 2; ++x) {
                    const Vec2 point{x + 0.5, y + 0.5};
                    const bool painted = picture.cover(point) >= 0.5;
                    const bool hidden = window.hides(window.at(point));
                    // Two separate counts tell a cover that is too large from one that is too
                    // small, with one message per frame instead of one per pixel.
                    hiddenWrongly += hidden && !painted ? 1 : 0;
                    shownWrongly += painted && !hidden ? 1 : 0;
                }
            }
            EXPECT_EQ(hiddenWrongly, 0) << sprite->name << ", frame " << shown;
            EXPECT_EQ(shownWrongly, 0) << sprite->name << ", frame " << shown;
        }
    }
}

TEST(Covers, AWindowDrawnFaintHidesNothingAndALockedOneHidesAsItIsDrawn) {
    Window window(spr_smallBox);
    const Vec2 middle = window.position;
    struct Case {
        double alpha;
        bool active;
        bool hides;
    };
    // The limit lies above 0.45 and no higher than 0.5. Active makes no difference: at alpha 1 a
    // locked window still hides.
    for (const auto [alpha, active, hides] :
         {Case{1, true, true}, {1, false, true}, {0.5, true, true}, {0.45, true, false}, {0, false, false}}) {
        window.alpha = alpha;
        window.Active = active;
        EXPECT_EQ(window.hides(middle), hides) << alpha << (active ? "" : ", locked");
    }
}

} // namespace
} // namespace game
