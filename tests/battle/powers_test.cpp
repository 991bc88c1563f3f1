/*
 * Checks the four powers one at a time on a bare night, where no star, target or clock tick comes
 * except through the power or the test itself. That stillness allows exact frame counts, star
 * counts and scores. A power is armed before the night opens, then called by a tap or left to act
 * by itself. The last test arms them all to see what a pause and dawn do to them.
 */
#include "battle/combos/combo_effect.h"
#include "battle/hud/bonus_star.h"
#include "battle/night_test.h"
#include "battle/outcome/pause.h"
#include "battle/powers/bolt.h"
#include "battle/powers/moonfall.h"
#include "battle/powers/power_controls.h"
#include "battle/stars/star_effects.h"
#include "battle/targets/bunker.h"

#include <set>

namespace game {
namespace {

class Powers : public NightTest {
protected:
    void beginWith(Power power) {
        state().Armed[power] = true;
        beginBareNight();
    }
};

// The tapped star already belongs to a combo, so it keeps its colour while the five others change.
// Over four uses it takes four different colours, so a match by chance cannot pass for all of
// them.
TEST_F(Powers, CohesionGivesTheUntappedStarsOneColourEveryTenSeconds) {
    beginWith(Power::AllColor);
    for (int use = 0; use < 4; ++use) {
        remove<star>();
        const auto ownColour = static_cast<StarColour>(use);
        const star& queued = putStar({700, 60}, ownColour);
        tap(queued);
        for (int i = 0; i < 5; ++i) putStar({100.0 + 100 * i, 100}, static_cast<StarColour>(i));

        tap({168, 424});
        std::set<const Sprite*> pictures;
        for (const star& each : game().all<star>()) {
            if (each.untapped()) pictures.insert(each.sprite);
        }
        EXPECT_EQ(pictures.size(), 1);
        EXPECT_EQ(queued.colour(), ownColour);

        step(seconds(10) - 3);
        tap({168, 424}); // A frame too early.
        // Two taps, one sound: the early one did nothing. The button is ready again one frame
        // later.
        EXPECT_EQ(timesPlayed(snd_allColor), 1);
        EXPECT_EQ(stepUntil([this] { return the<allColorPowerButton>().frame == 1; }), 1);
    }
}

TEST_F(Powers, CohesionIsSeenChangingEveryStarThatItRecolours) {
    beginWith(Power::AllColor);
    for (int i = 0; i < 5; ++i) putStar({100.0 + 130 * i, 100}, static_cast<StarColour>(i));
    step();
    tap({168, 424});
    // Any star will do, as they now share one colour.
    const StarColour now = the<star>().colour();

    // For a while each star shows its old picture leaving it, and a ring of its new colour.
    double lastAlpha = 2;
    for (int frame = 0; frame < 10; ++frame) {
        SCOPED_TRACE(frame);
        std::vector<SpriteDraw> rings = drawsOf(spr_cohesionShift);
        std::erase_if(rings, [](const SpriteDraw& ring) { return ring.additive; });
        EXPECT_EQ(rings.size(), 5);
        for (const SpriteDraw& ring : rings) EXPECT_EQ(ring.tint, infoOf(now).bonusTint);
        std::vector<double> leaving; // The old pictures, fading together.
        for (int other = 0; other < 5; ++other) {
            // One star had the new colour from the start and has no old picture to shed. That
            // leaves four, though all five get a ring.
            if (static_cast<StarColour>(other) == now) continue;
            for (const SpriteDraw& draw : drawsOf(infoOf(static_cast<StarColour>(other)).star)) {
                if (!draw.additive) leaving.push_back(draw.alpha);
            }
        }
        ASSERT_EQ(leaving.size(), 4);
        EXPECT_EQ(std::ranges::count(leaving, leaving[0]), 4);
        EXPECT_TRUE(leaving[0] > 0 && leaving[0] < lastAlpha);
        lastAlpha = leaving[0];
        step();
    }
    EXPECT_LT(lastAlpha, 1);
    step(10);
    EXPECT_TRUE(drawsOf(spr_cohesionShift).empty());
}

TEST_F(Powers, DoubleBonusMakesEachFillGoodForTwoStars) {
    beginWith(Power::BonusStar);
    for (int fill = 1; fill <= 2; ++fill) {
        put<comboEffect>({400, groundLevel}, StarColour::blue, 0);
        // Three tries for each fill, of which the third must bring nothing. The rows lie at
        // heights 90 and 180, so new stars do not meet old ones.
        for (const double x : {100, 300, 500}) {
            tap<bonusStar>();
            tap({x, 90.0 * fill});
        }
        EXPECT_EQ(count<star>(), 2 * fill);
    }
}

TEST_F(Powers, StarboltBringsAStarEveryTenSecondsAndStrikesItThreeFramesLater) {
    beginWith(Power::ExtraStars);
    // The second wait is shorter because the strike's 3 frames and the spark's 5 belong to the
    // same ten seconds: 300 - 3 - 5 = 292.
    for (const int wait : {300, 292}) {
        EXPECT_EQ(waitFor<star>(), wait);
        EXPECT_EQ(timesPlayed(snd_starbolt), wait == 300 ? 0 : 1);
        EXPECT_EQ(waitFor<extraStarsSpark>(), 3);
        EXPECT_EQ(count<starExplosionFlash>(), 1);

        // Follows the bolt from the power's place to the star. Each piece must start where the
        // last one ended, and is 200 long at full scale.
        Vec2 tip{240, 424};
        for (const extraStarsSpark& piece : game().all<extraStarsSpark>()) {
            EXPECT_NEAR(distance(piece.position, tip), 0, 1e-6);
            tip += polar(200 * piece.scale.x, piece.angle);
        }
        EXPECT_NEAR(distance(tip, the<star>().position), 0, 1e-6);
        EXPECT_EQ(waitUntilGone<extraStarsSpark>(), 5);
        remove<star>();
    }
}

TEST_F(Powers, MoonfallPaysOnImpactShakesStarsLooseAndRollsOverTheBunker) {
    beginWith(Power::FallenMoon);
    // The bare night's ground stands still, so it is set moving again for the moon to roll over.
    state().GroundSpeed = -1;
    put<bunker>({750, groundLevel});
    tap({96, 424});
    EXPECT_TRUE(state().FallenMoonUsed);
    EXPECT_EQ(count<fallenMoonButton>(), 0);

    EXPECT_EQ(waitFor<moonImpact>(), 83);
    EXPECT_EQ(state().Score, 5000);
    // The impact puts off dawn by 15. The comparison can be this close because the night's clock
    // has been removed.
    EXPECT_NEAR(state().DawnTimer, 90 + 15, 1e-9);
    EXPECT_EQ(count<star>(), 5);
    EXPECT_EQ(waitFor<moonRolling>(), 11);

    waitUntilGone<Moonfall>();
    // The bunker adds 1000 to the impact's 5000.
    EXPECT_EQ(state().Score, 6000);
    EXPECT_TRUE(state().Planet(1).BunkerBeaten);
}

TEST_F(Powers, NoneCanBeCalledInAPauseAndDawnTakesThemAllAway) {
    state().Armed.fill(true);
    beginBareNight();
    back();
    tap<fallenMoonButton>();
    tap<allColorPowerButton>();
    EXPECT_EQ(count<fallenMoon>() + timesPlayed(snd_allColor), 0);
    back();

    tap<fallenMoonButton>();
    waitFor<moonImpact>();
    tap<allColorPowerButton>();
    bringDawn();
    EXPECT_EQ(count<Moonfall>() + count<extraStarsSpark>() + count<allColorPowerButton>(), 0);
    // Long enough for another starbolt, had dawn left one waiting. The score stays at the impact's
    // 5000.
    step(seconds(10));
    EXPECT_EQ(count<star>() + count<extraStarsButton>(), 0);
    EXPECT_EQ(state().Score, 5000);
}

} // namespace
} // namespace game
