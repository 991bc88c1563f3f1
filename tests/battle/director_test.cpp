/*
 * Plays nights frame by frame and checks what appears in the sky and on the land, when it appears,
 * and how the game's speed and the clock to dawn change. A typical test writes fields of the
 * state, begins a night, steps or waits, then reads the state, the objects or the draws. Density,
 * MaxSpeed and a beaten bunker are written before beginNight, so that the night opens with them.
 * Three tests keep writing DawnTimer as they step, which holds the clock where they need it and
 * keeps dawn from cutting the run short.
 */
#include "battle/landscape/dawn.h"
#include "battle/landscape/distance.h"
#include "battle/night_test.h"
#include "battle/outcome/failure.h"
#include "battle/outcome/pause.h"
#include "battle/outcome/tally.h"
#include "battle/targets/aircraft.h"
#include "battle/targets/bunker.h"
#include "battle/targets/tree.h"

namespace game {
namespace {

using Director = NightTest;

TEST_F(Director, TheFirstSkyHoldsThreeStarsAndOneMoreForEachStepOfDensity) {
    // With the last seeds, the first four stars of a dense sky leave next to no room for the fifth.
    for (const std::uint64_t seed : {1, 2, 3, 10397, 28434, 54321}) {
        for (int density = 0; density <= 2; ++density) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", density " << density);
            state().Planet(1).Density = density;
            // Seeding again for each density starts each sky from the same random sequence, so the
            // seed and density in the trace are enough to repeat a failure.
            game().random = Random(seed);
            beginNight();

            EXPECT_EQ(count<star>(), 3 + density);
            for (const star& each : game().all<star>()) {
                EXPECT_TRUE(each.tappable() && each.alpha == 1);
                for (const star& other : game().all<star>()) {
                    EXPECT_TRUE(&each == &other || gap(each.box(), other.box()) >= 40);
                }
            }
        }
    }
}

TEST_F(Director, AnEmptyDenseSkyGainsAStarASecondAndNeverHoldsMoreThanEight) {
    state().Planet(1).Density = 2;
    beginNight();
    // The sky is emptied before each wait. The first star takes 60 frames to come, and the next
    // two take 30 each.
    for (const int wait : {60, 30, 30}) {
        remove<star>();
        EXPECT_EQ(waitFor<star>(), wait);
    }

    while (count<star>() < 8) putStar({700, -200});
    // At a star a second, ten seconds would bring about ten more, so a count still at eight shows
    // the limit at work.
    step(seconds(10));
    EXPECT_EQ(count<star>(), 8);
}

// A row holds for twenty seconds. The ground's speed is multiplied by each new game speed, so the
// factors pile up: 1.05 * 1.10 = 1.155, and 1.155 * 1.15 = 1.32825. The last three rows share one
// speed, which shows that the rise stops at 1.4.
TEST_F(Director, TheGameSpeedsUpEveryTwentySeconds) {
    const struct {
        double game, ground, clock, preDawn, imminent;
    } rows[] = {
        {1.00, -1, 1.0, 0.03, 0.03},
        {1.05, -1.05, 1.5, 0.028571, 0.142857},
        {1.10, -1.155, 2.0, 0.025974, 0.129870},
        {1.15, -1.32825, 2.5, 0.022586, 0.112931},
        {1.20, -1.5939, 3.0, 0.018822, 0.094109},
        {1.25, -1.992375, 3.5, 0.015057, 0.075287},
        {1.30, -2.590088, 4.0, 0.011583, 0.057913},
        {1.35, -3.496618, 4.5, 0.011583, 0.057913},
        {1.40, -4.895265, 5.0, 0.011583, 0.024909},
        {1.40, -4.895265, 5.0, 0.011583, 0.022491},
        {1.40, -4.895265, 5.0, 0.011583, 0.022491},
    };
    beginNight();
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "step " << &row - rows);
        EXPECT_NEAR(state().GroundSpeed, row.ground, 1e-6);
        EXPECT_NEAR(state().PreDawnTimerModifier, row.preDawn, 1e-6);
        EXPECT_NEAR(state().ImminentDawnTimerModifier, row.imminent, 1e-6);
        EXPECT_NEAR(the<ground>().velocity.x, row.ground, 1e-6);
        EXPECT_NEAR(the<hills>().velocity.x, row.ground / 2, 1e-6);
        EXPECT_NEAR(the<background>().velocity.x, row.ground / 3, 1e-6);
        for (int second = 0; second < 20; ++second) {
            ASSERT_NEAR(state().GameSpeed, row.game, 1e-6);
            // Without this the later rows would run into dawn: at 5 a second, twenty seconds take
            // 100 off the timer, more than the 90 it is set to. It also makes the loss over one
            // second easy to read.
            state().DawnTimer = 90;
            step(seconds(1));
            ASSERT_NEAR(90 - state().DawnTimer, row.clock, 1e-6);
        }
    }
}

TEST_F(Director, ASpeedUpCloseToDawnLeavesTheModifiersAlone) {
    beginNight();
    step(seconds(19));
    // Set a second before the speed-up is due. The speed still rises to 1.05, but the modifiers
    // stay at exactly 0.03, where far from dawn the first would fall to 0.028571.
    state().DawnTimer = 15;
    step(seconds(1));
    EXPECT_NEAR(state().GameSpeed, 1.05, 1e-6);
    EXPECT_EQ(state().PreDawnTimerModifier, 0.03);
    EXPECT_EQ(state().ImminentDawnTimerModifier, 0.03);
}

TEST_F(Director, AnIdleNightLastsAMinuteAndEndsBeforeItCanFail) {
    beginNight();
    state().ObjectiveTimer = 60;
    // The clock runs at 1, 1.5 and 2 a second for twenty seconds each, which takes 20 + 30 + 40 =
    // 90 off the timer in the minute.
    EXPECT_EQ(waitForDawn(), seconds(60));
    EXPECT_EQ(state().Score, 0);
    EXPECT_EQ(waitFor<preGameOverBox>(), 22);
    step();
    EXPECT_THAT(texts(), testing::ElementsAre("Night has ended"));

    // By day the land stands and no star comes, but the sky drifts and the jets fly on.
    const Vec2 tile = the<ground>().position;
    // With the present jets gone, the wait has to end on one that arrives by day. It also gives
    // the land time to move, if it still did.
    remove<jet>();
    waitFor<jet>();
    EXPECT_EQ(the<ground>().position, tile);
    EXPECT_LT(the<background>().velocity.x, 0);
    EXPECT_EQ(count<star>() + count<failureBox>() + count<pause>(), 0);
}

TEST_F(Director, AnIdleNightAtTopSpeedLastsEighteenSeconds) {
    state().MaxSpeed = true;
    beginNight();
    step();
    EXPECT_NEAR(state().GameSpeed, 1.4, 1e-6);
    EXPECT_NEAR(state().GroundSpeed, -4.89524, 1e-6);
    EXPECT_NEAR(state().ImminentDawnTimerModifier, 0.260870, 1e-6);
    // At top speed the clock loses 5 a second, so 90 lasts 18 seconds. The 1 counts the step
    // already taken above.
    EXPECT_EQ(1 + waitForDawn(), seconds(18));
}

TEST_F(Director, TheClockIsCappedAndTargetsWinMoreOfItNearDawnButLittleInAGreatNight) {
    beginNight();
    state().DawnTimer = 130;
    step();
    EXPECT_EQ(state().DawnTimer, 110);
    EXPECT_EQ(the<timerControl>().angle, -60);

    // Both modifiers start at 0.03. Setting this one apart lets the rows below tell which was
    // chosen: 21 left is not yet near dawn, 20 is, and a score over 40000 overrides either.
    state().ImminentDawnTimerModifier = 0.15;
    const struct {
        double left;
        Count points;
        double modifier;
    } rows[] = {{21, 0, 0.03}, {20, 40000, 0.15}, {20, 40001, 0.002}, {50, 40001, 0.002}};
    for (const auto& row : rows) {
        state().DawnTimer = row.left;
        state().Score = row.points;
        step();
        EXPECT_EQ(state().TimerModifier, row.modifier) << row.left << " left, " << row.points << " points";
    }
}

TEST_F(Director, TheLandscapeHasNoGapsEvenAtTopSpeed) {
    state().MaxSpeed = true;
    beginNight();
    step(seconds(1));

    // Follows the tiles from the left edge, and a gap stops the reach for good: tiles at 0 to 64,
    // 64 to 128 and 130 to 194 reach 128. This relies on the tiles being listed from left to
    // right.
    const auto spansTheScreen = [](auto tiles) {
        double reached = 0;
        for (const Instance& tile : tiles) {
            if (atMost(tile.box().left, reached)) reached = std::max(reached, tile.box().right);
        }
        return reached >= screenWidth;
    };
    for (int frame = 0; frame < seconds(60); ++frame) {
        state().DawnTimer = 90;
        step();
        ASSERT_TRUE(spansTheScreen(game().all<background>()) && spansTheScreen(game().all<hills>()) &&
                    spansTheScreen(game().all<ground>()))
            << "frame " << frame;

        // Carries the height of one tile's right end to the next tile's left end, so that the
        // ground has no steps. The first tile has nothing before it and is compared with itself.
        std::optional<double> height;
        for (const ground& tile : game().all<ground>()) {
            const double left = tile.pointAt(tile.position.x - 32).y;
            ASSERT_NEAR(left, height.value_or(left), 1e-6);
            ASSERT_TRUE(atLeast(left, 192) && atMost(left, 384)) << left;
            height = tile.pointAt(tile.position.x + 32).y;
        }
    }
    // Tiles that have passed must be removed, or the count would grow for as long as the night
    // runs.
    EXPECT_LT(count<ground>(), 20);
}

// The strip is laid a tile a frame. Until it is, only the stars and the dials show, on black.
TEST_F(Director, TheNightOpensInTheDarkUntilItsGroundIsLaid) {
    const auto isStar = [](const Sprite* sprite) {
        return std::ranges::count(std::array{&spr_starR, &spr_starY, &spr_starG, &spr_starB, &spr_starP}, sprite) > 0;
    };
    const auto isLandscape = [](const Sprite* sprite) {
        return std::ranges::count(std::array{&spr_background, &spr_hills, &spr_groundFlat, &spr_underground}, sprite) >
               0;
    };
    // Lists what of the landscape is new since the last call, and whether all of it is out of sight.
    std::vector<Handle<Instance>> known;
    // Asking also records: whatever a call finds becomes known and is not reported again, even
    // when something before it was already in sight.
    const auto nothingNewInSight = [&, this] {
        bool hidden = true;
        const auto visit = [&](auto instances) {
            for (Instance& each : instances) {
                if (std::ranges::count(known, &each, &Handle<Instance>::get) > 0) continue;
                known.emplace_back(each);
                hidden = hidden && each.box().left >= screenWidth;
            }
        };
        visit(game().all<ground>());
        visit(game().all<building>());
        visit(game().all<tree>());
        return hidden;
    };

    for (const bool topSpeed : {false, true}) {
        SCOPED_TRACE(topSpeed ? "at top speed" : "at the start's speed");
        launchVeteran();
        state().MaxSpeed = topSpeed;
        beginNight();

        std::optional<int> lifted;
        known.clear();
        for (int frame = 0; frame < seconds(2); ++frame) {
            step();
            const std::vector<SpriteDraw> veils = drawsOf(spr_nightfall);
            ASSERT_LE(veils.size(), 1U) << "frame " << frame;
            const double dark = veils.empty() ? 0 : veils.front().alpha;
            if (!lifted && dark < 1) {
                lifted = frame;
                // The answer is dropped on purpose. This call takes all that was laid in the dark
                // as known, so that the later ones judge just what is added while the veil lifts.
                nothingNewInSight();
            }
            if (dark == 0) continue;
            // Nothing more is laid or peopled while it lifts.
            if (lifted) {
                ASSERT_TRUE(nothingNewInSight()) << "frame " << frame;
            }

            bool seenVeil = false;
            for (const Draw& draw : session->app().draws()) {
                const auto* sprite = std::get_if<SpriteDraw>(&draw);
                if (!sprite) continue;
                seenVeil |= sprite->sprite == &spr_nightfall;
                // Draws come in painting order, so the landscape has to come before the veil,
                // which covers it, and the stars after it.
                ASSERT_FALSE(isLandscape(sprite->sprite) && seenVeil) << "frame " << frame;
                ASSERT_FALSE(isStar(sprite->sprite) && !seenVeil) << "frame " << frame;
            }
        }
        ASSERT_TRUE(lifted);
        EXPECT_GT(*lifted, 0);
        EXPECT_LT(*lifted, seconds(1));
        EXPECT_TRUE(drawsOf(spr_nightfall).empty());
    }
}

TEST_F(Director, OneBunkerComesAfterAMinuteUnlessThePlanetHasLostIt) {
    for (const bool beaten : {false, true}) {
        launchVeteran();
        state().Planet(1).BunkerBeaten = beaten;
        beginNight();

        int warnings = 0;
        for (int frame = 1; frame <= seconds(90); ++frame) {
            const int before = count<bunkerNotification>();
            state().DawnTimer = 25; // So near to dawn, it is all but sure to come.
            step();
            // A rise in the count is a new warning. A fall means that the warning has ended, and
            // the bunker must then be there, close to x 825.
            if (count<bunkerNotification>() > before) {
                ++warnings;
                EXPECT_THAT(frame, testing::AllOf(testing::Ge(seconds(60)), testing::Le(seconds(64))));
            } else if (count<bunkerNotification>() < before) {
                EXPECT_NEAR(the<bunker>().position.x, 825, 4);
            }
        }
        EXPECT_EQ(warnings, beaten ? 0 : 1);
        EXPECT_EQ(count<bunkerNotification>(), 0);
    }
}

TEST_F(Director, APlainPlayerMeetsTheFirstObjectiveNineNightsInTen) {
    constexpr int nights = 40;
    int met = 0;
    std::vector<Count> scores;
    for (std::uint64_t seed = 1; seed <= nights; ++seed) {
        launchVeteran({}, {.seed = seed});
        open(room_map);
        PlainBot bot(*session);
        ASSERT_TRUE(bot.playUntil([this] { return game().in(room_game); }, seconds(10)));
        ASSERT_TRUE(bot.playUntil([this] { return state().GameOver || state().GamePaused; }, seconds(600)));
        met += state().ObjectiveBeaten ? 1 : 0;
        scores.push_back(state().Score);
    }
    std::ranges::sort(scores);
    // Nine in ten of 40 nights is 36.
    EXPECT_GE(met, nights * 9 / 10);
    // With the scores sorted, index 20 is the upper of the two middle ones, so a few very good or
    // bad nights do not sway the check.
    EXPECT_THAT(scores[nights / 2], testing::AllOf(testing::Ge(8000), testing::Le(40000)));
}

} // namespace
} // namespace game
