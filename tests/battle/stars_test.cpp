/*
 * Follows a star frame by frame from its birth through the tap, the burst that sends a queue of
 * tapped stars falling, the explosion and the combo effect, to the bonus star that a combo earns.
 * The three suites are one fixture under different names, and it begins each test afresh. The
 * early tests tap stars and wait for them to fall, while most later ones create the landing
 * directly. Many expected values are exact frame numbers, so every step and tap before a check
 * counts, and a tap on a star takes two frames.
 */
#include "battle/combos/combo_effect.h"
#include "battle/combos/lightning.h"
#include "battle/combos/orbs.h"
#include "battle/hud/bonus_star.h"
#include "battle/night_test.h"
#include "battle/outcome/pause.h"
#include "battle/stars/launcher.h"
#include "battle/stars/star_effects.h"
#include "battle/targets/aircraft.h"
#include "battle/targets/tree.h"
#include "ui/marks.h"

namespace game {
namespace {

using testing::ElementsAre;

class Stars : public NightTest {
protected:
    void SetUp() override { startAfresh(); }

    // Each star is tapped before the next one is put, so the taps run from left to right, two
    // frames apart. Five stars stand at x 100 to 700.
    void tapRow(StarColour colour, int stars, double y = 60) {
        for (int i = 0; i < stars; ++i) tap(putStar({100.0 + 150 * i, y}, colour));
    }

    /// Runs so many frames, and lists the frame, from 1, in which each new instance of a kind came.
    template <class Kind> std::vector<int> arrivals(int frames) {
        std::vector<int> found;
        // Handles rather than plain pointers: a handle reads null once its instance is gone, so a
        // newcomer at a reused address is not mistaken for one already seen.
        std::vector<Handle<Kind>> seen;
        for (int frame = 1; frame <= frames; ++frame) {
            step();
            for (Kind& each : game().all<Kind>()) {
                if (std::ranges::count(seen, &each, &Handle<Kind>::get) > 0) continue;
                seen.emplace_back(each);
                found.push_back(frame);
            }
        }
        return found;
    }

    /// As a combo star's landing, and the frame in which its effect breaks out.
    void land(StarColour colour, int groundAngle = 0) {
        put<comboEffect>({400, groundLevel}, colour, groundAngle);
        step();
    }
};

TEST_F(Stars, ANewStarTakesATapFromItsEleventhFrame) {
    star& rising = put<star>({400, 100}, StarColour::green);
    EXPECT_EQ(stepUntil([&] { return rising.tappable(); }), 11);
    tap(rising);
    // The tap itself makes the star whole; left alone, it would still be faint at this age.
    EXPECT_EQ(rising.alpha, 1);
    EXPECT_EQ(timesPlayed(snd_tapStar), 1);
}

// While the gem is still faint, a bright core in its colour shows that a star is being born there.
TEST_F(Stars, ANewbornStarShinesAtItsCoreFromTheMomentItTakesATap) {
    for (const StarColour colour :
         {StarColour::red, StarColour::yellow, StarColour::green, StarColour::blue, StarColour::purple}) {
        SCOPED_TRACE(indexOf(colour));
        startAfresh();
        star& rising = put<star>({400, 100}, colour);
        stepUntil([&] { return rising.tappable(); });
        ASSERT_THAT(drawsOf(spr_starBirth), testing::Not(testing::IsEmpty()));
        for (const SpriteDraw& core : drawsOf(spr_starBirth)) {
            EXPECT_EQ(core.frame, indexOf(colour));
            EXPECT_EQ(core.placement.position, rising.position);
            EXPECT_GE(core.alpha, 0.9);
        }
        // Eleven frames old at 0.11 fits a gain of 0.01 a frame. At that rate the gem is whole 89
        // frames later, inside the limit of 90 below.
        EXPECT_NEAR(drawsOf(infoOf(colour).star).front().alpha, 0.11, 1e-6);

        // It gives way to the whole gem.
        EXPECT_LE(stepUntil([&] { return drawsOf(spr_starBirth).empty(); }), 90);
        EXPECT_GE(rising.alpha, 0.99);
    }
    // A star from putStar is past its birth, unlike one from put<star>, so it shows no core.
    putStar({200, 100});
    step();
    EXPECT_THAT(drawsOf(spr_starBirth), testing::IsEmpty());
}

TEST_F(Stars, EachColourFallsInTurnThreeSecondsAfterItsOwnFirstTap) {
    tapRow(StarColour::green, 5);
    tapRow(StarColour::blue, 1, 160);
    // The first green was tapped ten frames ago. Its burst is at 80, and the blue one's at 90.
    EXPECT_THAT(arrivals<cometide>(130), ElementsAre(98, 103, 108, 108, 113, 118));
    EXPECT_EQ(timesPlayed(snd_starCharging), 6);
}

TEST_F(Stars, ABurstLaunchesEveryQueuedStarHoweverMany) {
    // At two frames a tap, the 25 taps take 50 frames and so fit into the window of 90 that the
    // first one opens.
    for (int i = 0; i < 25; ++i) tap(putStar({400, 60}, StarColour::blue));
    waitUntilGone<star>();
    EXPECT_EQ(state().ComboScore, 25 * 50);
}

TEST_F(Stars, ThreeOfAColourInOneWindowMakeACombo) {
    // Segments are one fewer than the stars, plus two once there is a combo: 2 - 1 = 1, 3 - 1 + 2
    // = 4, 5 - 1 + 2 = 6. Points are 50 a star, but only in a combo, so one or two stars pay
    // nothing.
    const struct {
        int stars, combos, segments;
        Count points;
    } rows[] = {{1, 0, 0, 0}, {2, 0, 1, 0}, {3, 1, 4, 150}, {5, 1, 6, 250}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stars);
        startAfresh();
        tapRow(StarColour::blue, row.stars);
        EXPECT_EQ(state().Combos, row.combos);
        EXPECT_EQ(state().ComboTypes.to_ulong(), row.combos ? 0b01000 : 0);
        EXPECT_EQ(count<comboLine>(), row.segments);

        waitFor<cometide>();
        step();
        EXPECT_EQ(count<comboLine>(), 0);
        waitUntilGone<star>();
        EXPECT_EQ(timesPlayed(snd_explosion), row.stars);
        EXPECT_EQ(state().Score, row.points);
        EXPECT_EQ(state().ComboScore, row.points);
        // Each point puts dawn off by 0.03, so a combo of three moves the timer from 90 to 94.5.
        EXPECT_NEAR(state().DawnTimer, 90 + 0.03 * static_cast<double>(row.points), 1e-9);
    }
}

TEST_F(Stars, AStarThatMissesTheGroundIsRemovedAndItsColourDrawsLinesAgain) {
    // With no ground to land on, a star can end only by leaving the screen: through the bottom in
    // the first round, and past the left edge in the second.
    remove<terrain>();
    for (const bool offToTheLeft : {false, true}) {
        star& stray = putStar({400, 60}, StarColour::yellow);
        tap(stray);
        waitFor<cometide>();
        if (offToTheLeft) stray.velocity = {-20, 0};
        EXPECT_LE(waitUntilGone<star>(), seconds(2));
        EXPECT_EQ(timesPlayed(snd_explosion), 0);

        // Two new stars join by a line only if the colour has finished with the stray; a queue
        // still waiting for it would draw none.
        tapRow(StarColour::yellow, 2);
        step(5);
        EXPECT_EQ(count<comboLine>(), 1);
        waitUntilGone<star>();
        // A cometide left over from this round would satisfy the next round's wait too early.
        waitUntilGone<cometide>();
    }
}

TEST_F(Stars, AFallBringsDownTheAircraftInItsPathAfterTwelveFrames) {
    tap(putStar({400, 40}));
    put<jet>({400, 150}, 0);
    waitFor<fallMask>();
    EXPECT_EQ(waitUntilGone<jet>(), 12);
    EXPECT_EQ(waitUntilGone<fallMask>(), 3);
    EXPECT_EQ(state().Score, 300);
}

TEST_F(Stars, TheAllColourLauncherSendsEveryColourInOneBurstAndNoBattleHoldsOne) {
    EXPECT_EQ(count<starLauncher>(), 5);
    // The five launchers have to go first, or they would send off the same stars by colour.
    remove<starLauncher>();
    put<starLauncher>({});
    tap(putStar({100, 60}, StarColour::green));
    tap(putStar({300, 60}, StarColour::blue));
    tap(putStar({500, 60}, StarColour::purple));
    // The green star was tapped four frames ago, so the shared burst is at 86 and the first fall
    // at 86 + 18 = 104. Separate colour queues would have given 104, 106 and 108.
    EXPECT_THAT(arrivals<cometide>(130), ElementsAre(104, 109, 114));
    EXPECT_EQ(state().Combos, 0);
}

using Combos = Stars;

TEST_F(Combos, EachColourTappedThreeTimesLetsItsOwnEffectLoose) {
    // The effect's type appears in no parameter, so callers must name it through operator().
    // Counting arrivals rather than survivors includes effects that end within the six seconds.
    const auto effectsOf = [this]<class Effect>(StarColour colour) {
        startAfresh();
        tapRow(colour, 3);
        return arrivals<Effect>(seconds(6)).size();
    };
    EXPECT_EQ(effectsOf.operator()<comboRedOrb>(StarColour::red), 3 * 5);
    EXPECT_EQ(effectsOf.operator()<comboYellowOrb>(StarColour::yellow), 3 * 3);
    EXPECT_EQ(effectsOf.operator()<comboGreenGas>(StarColour::green), 3);
    EXPECT_EQ(effectsOf.operator()<comboBlueCrystal>(StarColour::blue), 3);
    EXPECT_EQ(effectsOf.operator()<comboPurpleFlash>(StarColour::purple), 3);
}

TEST_F(Combos, RedOrbsLeanWithTheSlopeAndYellowOnesDoNot) {
    // Headings are in degrees with 90 straight up. On ground at -50 the red range centres on 90 -
    // 50 = 40, and the yellow one stays centred on 90, both 40 to either side.
    const struct {
        StarColour colour;
        int orbs;
        double slowest, fastest, lowest, highest;
    } rows[] = {{StarColour::red, 5, 6, 8, 0, 80}, {StarColour::yellow, 3, 5, 7, 50, 130}};
    for (const auto& row : rows) {
        for (int round = 0; round < 10; ++round) {
            remove<Orb>();
            land(row.colour, -50);
            EXPECT_EQ(count<Orb>(), row.orbs);
            for (const Orb& orb : game().all<Orb>()) {
                const Vec2 thrown = orb.velocity.moved(0, -0.1); // Gravity has had one frame.
                const double speed = distance({}, thrown);
                // Brings the heading into -180 to 180, so that one just below the horizontal reads
                // as -1 and not 359.
                const double heading = std::remainder(direction({}, thrown), 360);
                EXPECT_TRUE(atLeast(speed, row.slowest) && atMost(speed, row.fastest)) << speed;
                EXPECT_TRUE(atLeast(heading, row.lowest) && atMost(heading, row.highest)) << heading;
            }
        }
    }
}

TEST_F(Combos, AnOrbBurstsOnGroundOrAircraftFromItsFifteenthFrame) {
    put<tree>({100, groundLevel});
    put<comboRedOrb>({100, groundLevel});
    put<jet>({600, 110}, 0);
    put<comboYellowOrb>({600, 100});
    EXPECT_EQ(waitUntilGone<Orb>(), 15);
    EXPECT_EQ(count<comboRedOrbExp>() + count<comboYellowOrbExp>(), 2);
    // The explosions appear in the frame in which the orbs go, and need one more to strike.
    step();
    EXPECT_EQ(state().Score, 10 + 300);
}

TEST_F(Combos, GasEatsForEightSecondsAndTheCrystalUntilItShatters) {
    land(StarColour::green);
    // Leaves the gas two frames of its eight seconds, counted from the end of land. The tree put
    // now shows that it eats to the last.
    step(seconds(8) - 2);
    put<tree>({420, groundLevel});
    EXPECT_EQ(waitUntilGone<comboGreenGas>(), 2);
    EXPECT_EQ(count<tree>(), 0);

    put<tree>({420, groundLevel});
    put<tree>({700, groundLevel});
    land(StarColour::blue);
    waitUntilGone<comboBlueCrystal>();
    EXPECT_EQ(count<tree>(), 1);
    EXPECT_EQ(timesPlayed(snd_shardsBreaking), 1);
}

TEST_F(Combos, LightningStrikesThreeTargetsAndSharesNineJumps) {
    // The effect lands at x 400. A tree 250 away is out of reach, yet in the last row one at 680
    // falls, because the chain gets there in steps of 60. A gap of 120, from 500 to 620, is too
    // wide to jump.
    const struct {
        const char* what;
        std::vector<double> trees;
        int sparks, left;
    } rows[] = {
        {"none in reach", {650}, 0, 1},
        {"a lone target takes all three", {500}, 3, 0},
        {"the fourth is too far to jump to", {300, 400, 500, 620}, 3, 1},
        {"a chain runs on out of the first reach", {300, 400, 500, 560, 620, 680}, 3, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        startAfresh();
        for (const double x : row.trees) put<tree>({x, groundLevel});
        land(StarColour::purple);
        EXPECT_EQ(count<comboPurpleSpark>(), row.sparks);
        step(seconds(10));
        EXPECT_EQ(count<tree>(), row.left);
        // The landing star pays 50 by itself, even with nothing in reach, and each tree adds 10.
        EXPECT_EQ(state().Score, 50 + 10 * (std::ssize(row.trees) - row.left));
        EXPECT_EQ(count<comboPurpleController>() + count<comboPurplePoint>(), 0);
    }

    startAfresh();
    put<tree>({300, groundLevel});
    put<tree>({400, groundLevel});
    for (int i = 0; i < 15; ++i) put<tree>({500.0 + 60 * i, groundLevel});
    land(StarColour::purple);
    step(seconds(10));
    // Three strikes and nine jumps fell twelve trees, however long the row goes on.
    EXPECT_EQ(count<tree>(), 17 - 3 - 9);
}

TEST_F(Combos, ACrowdOfEffectsSoundsAtASteadyBeat) {
    land(StarColour::red);
    land(StarColour::red);
    step(30);
    EXPECT_EQ(timesPlayed(snd_redOrbs), 3);

    land(StarColour::green);
    step(70);
    land(StarColour::green);
    // The second landing, 71 frames after the first, adds no sound of its own. The tally restarts
    // with each query, so the 1 below is a new sound from the six frames after this one.
    EXPECT_EQ(timesPlayed(snd_greenGas), 1);
    step(5);
    land(StarColour::green);
    EXPECT_EQ(timesPlayed(snd_greenGas), 1);
}

using BonusStar = Stars;

TEST_F(BonusStar, AComboFillsTheSlotAndTwoTapsHangItsStarInTheSky) {
    tap<bonusStar>();
    EXPECT_FALSE(state().BonusStarPrimed);
    land(StarColour::blue);
    const Colour tint = drawsOf(spr_bonusStar).at(0).tint;
    // The slot holds one star however many combos land: after it is used, the tap at the end no
    // longer primes it. The tint was read before these landings, so they may not change it either.
    for (int more = 0; more < 5; ++more) land(StarColour::blue);

    tap<bonusStar>();
    EXPECT_TRUE(state().BonusStarPrimed);
    EXPECT_EQ(count<bonusArea>(), 1);
    tap({300, 200});
    EXPECT_EQ(the<star>().position, (Vec2{300, 200}));
    EXPECT_EQ(infoOf(the<star>().colour()).bonusTint, tint);
    EXPECT_EQ(count<bonusArea>() + count<bonusStarError>(), 0);

    tap<bonusStar>();
    EXPECT_FALSE(state().BonusStarPrimed);
}

TEST_F(BonusStar, APrimedSlotRefusesStarsAndGroundAndWaitsOutAPause) {
    land(StarColour::blue);
    const star& inTheWay = putStar({400, 100});
    tap<bonusStar>();
    tap(inTheWay);
    // One pixel too low: the test above hangs a star at y 200.
    tap({600, 201});
    EXPECT_TRUE(inTheWay.untapped());
    EXPECT_EQ(count<bonusStarError>(), 2);
    EXPECT_EQ(timesPlayed(snd_error), 2);

    tap<pause>();
    // Unpaused, this tap would hang the star and the next would unprime the slot.
    tap({100, 100});
    tap<bonusStar>();
    tap<pause>();
    EXPECT_TRUE(state().BonusStarPrimed);

    // A second tap on the slot takes the priming back but keeps the bonus, so the slot is still
    // drawn. The one star left is the one that was in the way.
    tap<bonusStar>();
    EXPECT_FALSE(state().BonusStarPrimed);
    EXPECT_EQ(count<star>(), 1);
    EXPECT_EQ(timesPlayed(snd_error), 0);
    EXPECT_EQ(drawsOf(spr_bonusStar).size(), 1);
}

} // namespace
} // namespace game
