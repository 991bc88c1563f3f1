#include "bots/monkey.h"
#include "story/script.h"
#include "story/story.h"
#include "support/game_test.h"

#include <cstdlib>
#include <set>

namespace game {
namespace {

constexpr std::int64_t oneHour = seconds(3600);

using WholeGame = GameTest;

TEST_F(WholeGame, ABotPlaysFromAnEmptyFolderToTheLastRank) {
    launch();
    PlainBot bot(*session);
    Random chance(7);
    std::set<int> linesSeen;

    const auto finished = [&] {
        if (count<textBoxStory>() > 0) linesSeen.insert(state().StoryStep);
        // Often between battles, where there is most to lose, and now and then in one.
        if (chance.oneIn(game().in(room_game) ? 20000 : 150)) restart();
        return state().Rank == 38 && linesSeen.contains(StoryStepFinal);
    };
    ASSERT_TRUE(bot.playUntil(finished, 40 * oneHour))
        << "stuck in " << room() << " at rank " << state().Rank << ", step " << state().TutorialStep;

    restart();
    EXPECT_EQ(state().Rank, 38);
    EXPECT_EQ(state().TutorialStep, tutorialStep::finished);
    EXPECT_EQ(linesSeen.size(), storyScript().lines().size());
}

/// Each stage is a profile from which the monkey is let loose.
struct Stage {
    const char* name;
    std::map<std::string, double> keys;
};

std::map<std::string, double> withTipsToCome(std::map<std::string, double> keys) {
    keys.insert(
        {{"tutorialmap1shown", 0}, {"tutorialmap2shown", 0}, {"tutorialmap3shown", 0}, {"tutorialcollectionshown", 0}});
    return keys;
}

const Stage stages[] = {
    {"Awakening", withTipsToCome({{"tutorialstep", 101}})},
    {"LessonField", withTipsToCome({{"tutorialstep", 201}})},
    {"FirstMap", withTipsToCome({{"tutorialstep", 901}})},
    {"AfterFirstNight", withTipsToCome({{"tutorialstep", 1201}, {"sectorscore", 9000}})},
    {"FirstBarFull", withTipsToCome({{"tutorialstep", 1304}, {"sectorscore", 100000}})},
    {"StoreLesson", withTipsToCome({{"tutorialstep", 1501}, {"rank", 3}})},
    {"PowerLesson", {{"tutorialstep", 1601}, {"rank", 3}, {"fallenmoonpowerups", 1}}},
    {"RatingDue", {{"rank", 9}, {"storystep", 951}, {"sectorscore", 60000}, {"rateneveragainchecked", 0}}},
    {"Rich",
     {{"rank", 20},
      {"storystep", 2001},
      {"stardust", 9000},
      {"maxspeed", 1},
      {"allcolorpowerups", 50},
      {"bonusstarpowerups", 50},
      {"extrastarspowerups", 50},
      {"fallenmoonpowerups", 50}}},
    {"StoryEnding", {{"rank", 37}, {"storystep", 3751}, {"sectorscore", 136000}}},
};

class RandomPlay : public GameTest, public testing::WithParamInterface<Stage> {};

// MONKEY_FRAMES sets the length of each stage's run, for a longer soak.
TEST_P(RandomPlay, NeverCrashesOrStrandsThePlayer) {
    const char* setting = std::getenv("MONKEY_FRAMES");
    const std::int64_t frames = setting ? std::stoll(setting) : 12000;

    std::int64_t played = 0;
    for (std::uint64_t seed = 1; played < frames; ++seed) {
        std::cout << "seed " << seed << std::endl; // Before the run, since a crash prints nothing after it.
        launchVeteran(GetParam().keys, {.seed = seed});
        Monkey monkey(*session, seed);
        PlainBot bot(*session);
        Random chance(seed);

        // The two take turns, so that the monkey also gets to where only sensible play leads.
        for (int turn = 0; turn < 4; ++turn) {
            const std::int64_t start = session->framesPlayed();
            for (int moves = chance.whole(1, 400); moves > 0; --moves) monkey.act();
            played += session->framesPlayed() - start;
            for (int moves = chance.whole(0, chance.oneIn(4) ? 600 : 30); moves > 0; --moves) bot.act();
            ASSERT_GE(state().Stardust, 0) << "seed " << seed;
        }

        const auto inNewBattle = [this] { return game().in(room_game) && state().ActualPlayTime < 1; };
        ASSERT_TRUE(bot.playUntil(inNewBattle, oneHour))
            << "seed " << seed << " is stranded in " << room() << " at step " << state().TutorialStep;
    }
}

INSTANTIATE_TEST_SUITE_P(From, RandomPlay, testing::ValuesIn(stages),
                         [](const auto& stage) { return stage.param.name; });

} // namespace
} // namespace game
