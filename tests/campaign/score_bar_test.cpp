/*
 * Brings nights home to the map and checks how the points held in state().Score move into the
 * sector and total scores. Most tests launch a veteran, call returnWith with the night's score,
 * the planet's slot and whether its bunker fell, and then count frames. A beaten bunker adds a
 * scene and a bonus of a tenth of the sector's target. A settlement saves the result and posts a
 * score, and the map then unlocks. The waits follow directly on each other, so an added step
 * shifts the later frame counts.
 */
#include "campaign/score_bar.h"

#include "campaign/map_test.h"
#include "campaign/score_effects.h"
#include "frontend/prompts.h"
#include "ui/marks.h"

namespace game {
namespace {

using testing::Contains;

class ScoreBar : public MapTest {
protected:
    /// Every settlement posts the top planet score.
    auto settlements() {
        return std::ranges::count(device().posts, game().settings.topPlanetScoreLeaderboard,
                                  &StandInDevice::Post::leaderboard);
    }
    // The capture counts the settlements already posted before the first frame runs, so an earlier
    // one can't end the wait. The result is the number of frames stepped.
    int waitForSettlement() {
        return stepUntil([this, before = settlements()] { return settlements() > before; });
    }
};

TEST_F(ScoreBar, LaunchesASparkleForEvery2000PointsFromOneToTwelve) {
    launchVeteran();
    // One sparkle flies for each full 2,000 points, but at least 1 and at most 12: 5,999 gives 2,
    // while 90,000 would give 45 and is held to 12.
    for (const auto& [score, sparkles] : {std::pair{1999, 1}, {5999, 2}, {24000, 12}, {90000, 12}}) {
        returnWith(score, 4);
        EXPECT_EQ(waitFor<scoreSparkle>(), 2);
        step(15);
        EXPECT_EQ(count<scoreSparkle>(), sparkles) << score;
    }
}

TEST_F(ScoreBar, SparklesOfEveryPlanetReachTheBarWhicheverWayTheySetOff) {
    const Vec2 places[] = {{96, 112}, {208, 272}, {352, 160}, {560, 288}, {640, 128}};
    launchVeteran();
    for (int slot = 1; slot <= 5; ++slot) {
        // The 25 ways are the whole velocities from -2 to 2 on both axes. Way 7 gives (0, -1), and
        // way 12 gives (0, 0), a sparkle that starts at rest.
        for (int way = 0; way < 25; ++way) {
            const int row = way / 5;
            const Vec2 velocity{way % 5 - 2.0, row - 2.0};
            const Vec2 place = places[slot - 1];
            SCOPED_TRACE(testing::Message() << "planet " << slot << " at " << velocity.x << ", " << velocity.y);
            state().TotalScore = state().SectorScore = 0;
            returnWith(1000, slot, true);
            ASSERT_TRUE(std::ranges::any_of(game().all<MapPlanet>(), [&](auto& p) { return p.position == place; }));

            waitFor<scoreSparkle>();
            auto& sparkle = the<scoreSparkle>(); // It has flown for one frame.
            ASSERT_EQ(sparkle.position - sparkle.velocity, place);
            sparkle.position = place + velocity;
            sparkle.velocity = velocity;

            ASSERT_NO_THROW(waitFor<scoreSparkleBunker>());
            the<scoreSparkleBunker>().velocity = velocity;
            ASSERT_LT(waitUntilUnlocked(), seconds(4));
            ASSERT_EQ(state().SectorScore, 11000);
        }
    }
}

TEST_F(ScoreBar, Moves417PointsAFrameThenSettlesAndUnlocksFiveFramesLater) {
    launchVeteran({{"sectorscore", 500}, {"totalscore", 7000}, {"topplanetscore", 41000}});
    returnWith(30000);
    stepUntil([this] { return state().Score < 30000; });
    EXPECT_EQ(state().SectorScore, 917);
    EXPECT_EQ(saved("sectorscore"), 500);
    EXPECT_EQ(timesPlayed(snd_scoreCharging), 1);

    // 30,000 points need 72 moves of up to 417. One is done, 70 more full ones leave 393, and the
    // 71st carries those and settles.
    EXPECT_EQ(waitForSettlement(), 71);
    EXPECT_EQ(state().Score, 0);
    EXPECT_EQ(saved("sectorscore"), 30500);
    EXPECT_EQ(saved("totalscore"), 37000);
    EXPECT_THAT(texts(), Contains("30500 / 100000"));
    EXPECT_EQ(device().posts.back().leaderboard, game().settings.topPlanetScoreLeaderboard);
    EXPECT_EQ(device().posts.back().score, 41000);
    EXPECT_FALSE(game().audio.isPlaying(snd_scoreCharging));
    EXPECT_EQ(waitUntilUnlocked(), 5);
}

TEST_F(ScoreBar, TheBunkerSceneFollowsTheLastSparkleAndPaysATenthOfTheSector) {
    launchVeteran({{"rank", 3}});
    returnWith(6000, 2, true);
    waitFor<scoreSparkle>();
    stepUntil([this] { return count<scoreSparkle>() == 0; });
    EXPECT_EQ(waitFor<bunkerOnMap>(), 2);
    EXPECT_EQ(the<bunkerOnMap>().position, (Vec2{208, 297}));
    EXPECT_EQ(waitFor<bigCheckMark>(), 30);
    EXPECT_EQ(waitFor<destroyBunkerOnMap>(), 30);
    EXPECT_EQ(count<bunkerOnMap>() + count<bigCheckMark>(), 0);
    EXPECT_EQ(timesPlayed(snd_explosion), 1);

    waitFor<plus10Percent>();
    EXPECT_EQ(state().Score, 10200);
    // The night's own 6,000 have left Score by now, yet nothing is settled until the bonus has
    // moved too. Rank 3 has a target of 102,000, so the bonus is 10,200 and the one settlement
    // saves 16,200.
    EXPECT_EQ(settlements(), 0);
    waitUntilUnlocked();
    EXPECT_EQ(saved("sectorscore"), 16200);
    EXPECT_EQ(saved("planet2bunkerbeaten", "planets"), 1);
    EXPECT_EQ(settlements(), 1);
}

TEST_F(ScoreBar, ABunkerSparkleThatMissesTheBarPaysFromTheBarAndChargesItIfItWasQuiet) {
    launchVeteran();
    for (const bool tapped : {false, true}) {
        SCOPED_TRACE(tapped ? "the score moved by a tap" : "the score moved by the transfer");
        state().TotalScore = state().SectorScore = 0;
        returnWith(4000, 2, true);
        if (tapped) tap(emptySpace); // No sparkle reaches the bar, so the charging never starts.
        waitFor<scoreSparkleBunker>();
        // The count starts afresh once it has been read, so the untapped pass reads 1 here and 0
        // below, and the tapped pass 0 and then 1.
        EXPECT_EQ(timesPlayed(snd_scoreCharging), tapped ? 0 : 1);

        auto& sparkle = the<scoreSparkleBunker>();
        // Sends the sparkle away from the bar, from y 100 toward 0 at 30 a frame. Losing it must
        // not lose the bonus, which then starts from the bar itself.
        sparkle.position = {40, 100};
        sparkle.velocity = {0, -30};
        stepUntil([this] { return count<scoreSparkleBunker>() == 0; });
        ASSERT_EQ(count<plus10Percent>(), 1);
        EXPECT_EQ(the<plus10Percent>().position.x, the<scoreBar>().position.x);
        EXPECT_EQ(timesPlayed(snd_scoreCharging), tapped ? 1 : 0);
        waitUntilUnlocked();
        EXPECT_EQ(state().SectorScore, 14000);
    }
}

TEST_F(ScoreBar, ATapSettlesAtOnceOrSkipsToTheBunkerSceneAndASecondSkipsThat) {
    launchVeteran();
    returnWith(30000);
    step(5);
    tap(emptySpace);
    EXPECT_EQ(saved("sectorscore"), 30000);
    EXPECT_EQ(count<scoreSparkle>(), 0);
    EXPECT_EQ(waitUntilUnlocked(), 5);

    returnWith(30000, 1, true);
    tap(emptySpace);
    // The bar held 30,000 from the first night and takes the second 30,000 at once. With a bunker
    // down this tap doesn't settle, as the bonus is still to come.
    EXPECT_EQ(state().SectorScore, 60000);
    EXPECT_EQ(waitFor<bunkerOnMap>(), 1);
    waitFor<bigCheckMark>();
    tap(emptySpace);
    EXPECT_EQ(count<bunkerOnMap>() + count<bigCheckMark>(), 0);
    EXPECT_EQ(state().Score, 10000);
    // The second tap skips the scene but not the transfer of its bonus: 10,000 points take 23 full
    // moves of 417 and a 24th of 409.
    EXPECT_EQ(waitForSettlement(), 24);
    EXPECT_EQ(saved("sectorscore"), 70000);
}

TEST_F(ScoreBar, CountsEveryPointOnceAndSettlesOnceWheneverTheTapsFall) {
    launchVeteran();
    for (const bool bunkerFell : {false, true}) {
        for (const int taps : {1, 2, 3}) {
            // Waits of 0 to 196 frames in steps of 7 spread the taps over many points of the
            // transfer and the scene, 174 nights in all.
            for (int wait = 0; wait < 200; wait += 7) {
                SCOPED_TRACE(testing::Message() << taps << " taps after " << wait << ", bunker " << bunkerFell);
                state().TotalScore = state().SectorScore = 0;
                device().posts.clear();
                returnWith(40000, 3, bunkerFell);
                step(wait);
                for (int i = 0; i < taps; ++i) tap(emptySpace);
                waitUntilUnlocked();
                step(seconds(5));
                ASSERT_EQ(state().TotalScore, bunkerFell ? 50000 : 40000);
                ASSERT_EQ(settlements(), 1);
            }
        }
    }
}

TEST_F(ScoreBar, AFullBarKeepsTheRestInTheTotalAndSparksOnlyAsItFills) {
    launchVeteran({{"sectorscore", 90000}, {"totalscore", 90000}});
    // The bar has room for 10,000 of these 30,000. The sector stops at 100,000, and the other
    // 20,000 count in the total alone.
    returnWith(30000);
    waitFor<barFilledSparks>();
    EXPECT_TRUE(drawsOf(spr_nextSectorButton).empty());
    waitForSettlement();
    EXPECT_EQ(drawsOf(spr_nextSectorButton).size(), 1U);
    EXPECT_EQ(saved("sectorscore"), 100000);
    EXPECT_EQ(saved("totalscore"), 120000);

    open(room_map);
    EXPECT_EQ(count<barFilledSparks>(), 0);
}

TEST_F(ScoreBar, EverySettlementSavesTheStardustLessOneForMaxSpeedButNeverBelowZero) {
    struct Case {
        bool maxSpeed;
        Count afterTheNight;
        Count afterSettling;
    };
    for (const Case& each : {Case{false, 12, 12}, {true, 12, 11}, {true, 0, 0}}) {
        launchVeteran({{"maxspeed", each.maxSpeed}, {"stardust", 5}});
        // Changes the stardust in memory after a launch with 5, so a saved 12 or 11 shows that the
        // settlement wrote the current amount.
        state().Stardust = each.afterTheNight;
        returnWith(3000);
        waitForSettlement();
        EXPECT_EQ(saved("stardust"), each.afterSettling);
    }

    launchVeteran({{"maxspeed", 1}, {"stardust", 5}});
    returnWith(0);
    EXPECT_EQ(state().Stardust, 5);
}

// A night that is quit after its bunker fell leaves the bonus to be paid on an unlocked map.
TEST_F(ScoreBar, LeavingTheMapSettlesWhatIsStillOwed) {
    const std::map<std::string, std::function<void()>> exits{
        {"planet", [this] { tap<planet2>(); }},
        {"menu", [this] { tap<menuButton>(); }},
        {"back key", [this] { back(); }},
        {"store", [this] { tap<stardustTappable>(); }},
    };
    for (const auto& [name, leave] : exits) {
        // An unpaid bonus has to be added on the way out, while a moving one is partly in the bar
        // and only its rest may follow. Both must end at 10,000.
        for (const bool alreadyMoving : {false, true}) {
            SCOPED_TRACE(name + (alreadyMoving ? ", bonus moving" : ", bonus unpaid"));
            launchVeteran();
            returnWith(0, 1, true);
            if (alreadyMoving) {
                tap(emptySpace);
                step(5);
                ASSERT_GT(state().Score, 0);
            }
            leave();
            ASSERT_NE(room(), "room_map");
            EXPECT_EQ(state().Score, 0);
            EXPECT_EQ(saved("sectorscore"), 10000);
            EXPECT_EQ(saved("planet1bunkerbeaten", "planets"), 1);
            EXPECT_FALSE(game().audio.isPlaying(snd_scoreCharging));

            open(room_map);
            tap(emptySpace);
            step(seconds(2));
            EXPECT_EQ(state().TotalScore, 10000);
        }
    }
}

TEST_F(ScoreBar, ABonusOwedAtTheAdvanceStaysOutOfTheNewSector) {
    launchVeteran({{"sectorscore", 100000}});
    // The bonus is a tenth of the old target, 10,000, and not the 10,100 that the new target of
    // 101,000 would give. It goes into the total alone.
    returnWith(0, 1, true);
    advance();
    step(seconds(2));
    EXPECT_EQ(state().SectorScore, 0);
    EXPECT_EQ(saved("sectorscore"), 0);
    EXPECT_EQ(saved("totalscore"), 10000);
}

TEST_F(ScoreBar, AsksForARatingInTheSecondHalfOfASectorAndStaysLockedUnderThePrompt) {
    struct Case {
        Count score;
        double daysSinceAsked;
        bool neverAgain;
        bool asks;
    };
    // The first case meets every condition: half the target, seven days since the last question
    // and no refusal. Each of the others breaks one: a point too few, a bar already full, 6.9
    // days, or the refusal.
    const Case cases[] = {{50000, 7, false, true},
                          {49999, 7, false, false},
                          {100000, 7, false, false},
                          {50000, 6.9, false, false},
                          {50000, 7, true, false}};
    for (const Case& each : cases) {
        SCOPED_TRACE(&each - cases);
        launchVeteran({{"rateneveragainchecked", each.neverAgain}});
        state().LastRatingDate = game().now() - days(each.daysSinceAsked);
        returnWith(each.score);
        tap(emptySpace);
        EXPECT_EQ(count<textBoxRating>(), each.asks);
        step(10);
        EXPECT_EQ(unlocked(), !each.asks);
    }

    launchVeteran({{"rateneveragainchecked", 0}, {"lastratingdate", 0}, {"sectorscore", 60000}});
    returnWith(1000);
    waitForSettlement();
    EXPECT_EQ(waitFor<textBoxRating>(), 3);
    step(10);
    EXPECT_FALSE(unlocked());
    tap<rateBoxLater>();
    EXPECT_EQ(waitUntilUnlocked(), 1);
}

} // namespace
} // namespace game
