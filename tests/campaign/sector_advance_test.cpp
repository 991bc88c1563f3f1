/*
 * Takes a veteran with a full bar into the next sector and checks the saved progress, the warp and
 * the locks on the controls. The tap on the button saves the new rank and target at once. The warp
 * then runs for 50 frames, after which the box comes up and the planets fade in. The map is held
 * from the tap until the box is closed, though the help and replay buttons still answer during the
 * warp.
 */
#include "campaign/sector_advance.h"

#include "campaign/map_test.h"
#include "tutorial/replay.h"
#include "ui/marks.h"

#include <set>

namespace game {
namespace {

using testing::Contains;
using testing::ElementsAre;

using SectorAdvance = MapTest;

TEST_F(SectorAdvance, TheButtonIsThereOnlyWithAFullBarAndFlashesEveryThreeSeconds) {
    launchVeteran({{"sectorscore", 99999}});
    open(room_map);
    tap(the<nextSectorButton>().position);
    step(10);
    EXPECT_EQ(state().Rank, 1);
    EXPECT_EQ(count<badgeFlash>(), 0);

    state().SectorScore = 100000;
    open(room_map);
    // The first flash comes 10 frames after opening. The 60 frames that follow let it pass, so
    // that the next wait can't find it again, and 60 + 30 makes the 90 frames of three seconds.
    EXPECT_EQ(waitFor<badgeFlash>(), 10);
    step(60);
    EXPECT_EQ(waitFor<badgeFlash>(), 30);
}

TEST_F(SectorAdvance, RaisesTheRankUntilTheStoryHasEndedAndAlwaysGivesANewSector) {
    struct Case {
        int rank;
        int storyStep;
        int newRank;
        int newTarget;
    };
    // A new target is 100,000 plus 1,000 for each rank above the first, so rank 10 gets 109,000.
    // Rank 38 is the last: it advances to itself with the same 137,000, but still gets a fresh
    // sector.
    for (const Case& each :
         {Case{1, 0, 2, 101000}, {9, 1001, 10, 109000}, {37, 3801, 38, 137000}, {38, 3801, 38, 137000}}) {
        SCOPED_TRACE(each.rank);
        launchVeteran({{"rank", each.rank}, {"stardust", 7}});
        state().StoryStep = each.storyStep;
        state().SectorScore = state().MaxSectorScore;
        for (PlanetRecord& planet : state().Planets) {
            planet.BunkerBeaten = true;
            planet.Name = "Old";
            // The old names and beaten bunkers have to be on the disk too. Otherwise the restart
            // below would find none there, even if the advance had not saved the new planets.
            game().profile.save(planet.BunkerBeaten, planet.Name, state().SectorScore);
        }
        open(room_map);
        device().posts.clear();
        tap<nextSectorButton>();

        EXPECT_EQ(saved("rank"), each.newRank);
        EXPECT_EQ(saved("maxsectorscore"), each.newTarget);
        EXPECT_EQ(saved("sectorscore"), 0);
        EXPECT_EQ(saved("stardust"), 27);
        EXPECT_EQ(saved("storystep"), each.storyStep);
        ASSERT_EQ(device().posts.size(), 1U);
        EXPECT_EQ(device().posts[0].leaderboard, game().settings.highestRankLeaderboard);
        EXPECT_EQ(device().posts[0].score, each.newRank);
        waitFor<newSectorBox>();
        EXPECT_THAT(texts(), Contains("Congratulations, you have reached Rank " + std::to_string(each.newRank) + "!"));

        restart();
        for (const PlanetRecord& planet : state().Planets) {
            EXPECT_FALSE(planet.BunkerBeaten);
            EXPECT_NE(planet.Name, "Old");
        }
    }
}

TEST_F(SectorAdvance, TheWarpLastsFiftyFramesAndTheMapStaysLockedUntilItsBoxIsClosed) {
    launchVeteran({{"sectorscore", 100000}});
    open(room_map);
    tap<nextSectorButton>();
    EXPECT_EQ(timesPlayed(snd_warping), 1);
    // Either of these would leave an unlocked map. Here they do nothing but spend a frame each, as
    // the tap on the button did: 3 + 46 = 49, one short of the warp's fifty.
    tap<planet1>();
    back();
    step(46);
    ASSERT_EQ(count<WarpLayer>(), 2);
    EXPECT_EQ(count<newSectorBox>(), 0);

    step();
    EXPECT_EQ(count<WarpLayer>(), 0);
    EXPECT_EQ(the<rankFlash>().position, the<badge>().position);
    EXPECT_EQ(count<mapFadeDark>(), 1);
    EXPECT_EQ(timesPlayed(snd_warped), 1);
    tap<planet1>();
    back();

    tap<planet3>(); // It lies under the box.
    EXPECT_EQ(waitUntilUnlocked(), 1);
    EXPECT_EQ(count<newSectorBox>() + count<mapFadeDark>(), 0);
    tap<planet1>();
    EXPECT_EQ(room(), "room_briefing");
}

TEST_F(SectorAdvance, HelpAndReplayTakeATapInTheWarpAndWhatTheyOpenGivesWayToTheNewSectorBox) {
    enum class Way { tipsLeftOpen, tipsSeenInTheWarp, questionLeftOpen, replayTaken };
    for (const Way way : {Way::tipsLeftOpen, Way::tipsSeenInTheWarp, Way::questionLeftOpen, Way::replayTaken}) {
        SCOPED_TRACE(static_cast<int>(way));
        launchVeteran({{"sectorscore", 100000}});
        open(room_map);
        tap<nextSectorButton>();
        step(5);
        ASSERT_EQ(count<warpAnimation>(), 1);

        switch (way) {
        case Way::tipsLeftOpen: tap<tutorialMap>(); break;
        case Way::tipsSeenInTheWarp:
            // Their end lets every control go, the map's too, as it always does.
            tap<tutorialMap>();
            for (int slide = 0; slide < 11; ++slide) tap<tutorialNextButton>();
            step();
            EXPECT_TRUE(unlocked());
            break;
        case Way::questionLeftOpen:
        case Way::replayTaken:
            tap<tutorialReplayButton>();
            step();
            EXPECT_EQ(count<ReplayBox>(), 1);
            break;
        }
        // Only the finished tips have set the stardust counter free; under open tips or the
        // question it stays locked. The warp runs on in all four ways.
        EXPECT_EQ(the<stardustTappable>().Active, way == Way::tipsSeenInTheWarp);
        ASSERT_EQ(count<warpAnimation>(), 1);

        if (way == Way::replayTaken) {
            tap<tutorialReplayYes>();
            step();
            EXPECT_EQ(room(), "room_tutorial");
            // Leaving the map drops the warp and its box, as the stardust counter's way to the store does.
            open(room_map);
            // This is longer than a whole warp, so a box still on its way would have come up by
            // now.
            step(60);
            EXPECT_EQ(count<newSectorBox>() + count<warpAnimation>(), 0);
            EXPECT_TRUE(unlocked());
            continue;
        }

        // The box clears away whatever was left open, and the help button gets its own sprite
        // back.
        waitFor<newSectorBox>();
        step();
        EXPECT_EQ(count<tutorialNextButton>() + count<ReplayBox>() + count<AnswerButton>(), 0);
        EXPECT_EQ(count<mapFadeDark>(), 1);
        EXPECT_EQ(the<tutorialMap>().sprite, &spr_tutorialButton);
        // The box holds the map as the warp did, and only the map.
        EXPECT_FALSE(unlocked() || the<planet3>().Active || the<badge>().Active);
        EXPECT_TRUE(the<stardustTappable>().Active);
        tap<newSectorBox>();
        step();
        EXPECT_EQ(count<newSectorBox>() + count<mapFadeDark>(), 0);
        EXPECT_TRUE(unlocked() && the<planet3>().Active && the<badge>().Active);
    }
}

TEST_F(SectorAdvance, ThePlanetsFadeInOneByOneInARandomOrderOnceTheWarpHasEnded) {
    const auto namesShown = [this] {
        return std::ranges::count_if(texts(), [this](const std::string& text) {
            return std::ranges::count(state().Planets, text, &PlanetRecord::title) > 0;
        });
    };
    std::set<std::pair<double, double>> afterTheFirst;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        launchVeteran({{"sectorscore", 100000}}, {.seed = seed});
        open(room_map);
        tap<nextSectorButton>();
        step(49);
        for (const MapPlanet& planet : game().all<MapPlanet>()) EXPECT_EQ(planet.alpha, 0);

        std::vector<int> shownIn;
        for (int frame = 1; state().PlanetFadeIn && frame < 100; ++frame) {
            step();
            // Records at most one name per step. The names come 16 frames apart, and two arriving
            // together would show up as neighbouring numbers.
            if (namesShown() > std::ssize(shownIn)) shownIn.push_back(frame);
            // Frame 17 is when the first name appears, and the alphas of planets 1 and 2 then tell
            // whether one of them led. More than one pair over the six seeds means that the order
            // isn't fixed.
            if (frame == 17) afterTheFirst.insert({the<planet1>().alpha, the<planet2>().alpha});
        }
        EXPECT_THAT(shownIn, ElementsAre(17, 33, 49, 65, 81));
    }
    EXPECT_GT(afterTheFirst.size(), 1U);
}

} // namespace
} // namespace game
