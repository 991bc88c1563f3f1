#include "bots/monkey.h"
#include "platform/ini.h"
#include "story/script.h"
#include "story/story.h"
#include "support/game_test.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <ranges>
#include <set>
#include <sstream>

namespace game {
namespace {

constexpr std::int64_t oneHour = seconds(3600);

namespace fs = std::filesystem;

/// A part of the campaign. The first starts from an empty folder; each other one from the files that the one
/// before it left, kept in tests/app/campaign/rankN with the game's clock at the time in "clock". Run the legs in
/// order with COMETIDE_SAVE_CAMPAIGN=1 to write those files anew.
struct Leg {
    const char* name;
    int fromRank; ///< 0 for an empty folder.
    int toRank;   ///< 38 plays on to the last line of the story.
};

const Leg legs[] = {
    {"FromAnEmptyFolderToRank6", 0, 6}, {"FromRank6ToRank11", 6, 11},   {"FromRank11ToRank17", 11, 17},
    {"FromRank17ToRank22", 17, 22},     {"FromRank22ToRank26", 22, 26}, {"FromRank26ToRank30", 26, 30},
    {"FromRank30ToRank34", 30, 34},     {"FromRank34ToRank36", 34, 36}, {"FromRank36ToTheEnd", 36, 38},
};

fs::path savedAt(int rank) {
    return fs::path(COMETIDE_SOURCE_FOLDER) / "tests/app/campaign" / ("rank" + std::to_string(rank));
}

/// What a leg's play starts from, by file and heading; no heading named means all of them. All of the profile, since
/// each of its values steers the play that follows: the rank, the sector's bar, the story and tutorial steps, stardust
/// and stocks, the dates that time the daily prize and the rating prompt, the planets with their collectibles, the
/// album. Of the purchase record, the packs owed, which the start would grant; of the phone's services, the account,
/// whose sign-in and count of purchases the game reads back. Not the best scores nor the reminders, which only go out
/// and never come back into play.
struct ReliedOn {
    const char* file;
    std::vector<std::string> headings;
};

const ReliedOn reliedOn[] = {
    {"config.ini", {}},
    {"iap_data.dat", {"products"}},
    {"device.ini", {"account", "unconsumed purchases"}},
};

const char* const rewrite =
    "COMETIDE_SAVE_CAMPAIGN=1 build/release/cometide-tests --gtest_filter='Campaign/WholeGame.*'";

class WholeGame : public GameTest, public testing::WithParamInterface<Leg> {
protected:
    /// Starts on the files that the leg before this one left, or on none.
    void launchLeg(int rank) {
        if (rank > 0) {
            DiskStorage folder(savedAt(rank));
            for (const auto& each : fs::directory_iterator(savedAt(rank))) {
                const std::string name = each.path().filename();
                if (name == "clock") startedAt = std::stod(folder.read(name).value());
                else storage.files[name] = folder.read(name).value();
            }
        }
        launch({.now = startedAt});
    }

    DateTime clock() const { return startedAt + static_cast<double>(session->framesPlayed()) / framesPerSecond; }

    void saveForNextLeg(int rank) {
        fs::create_directories(savedAt(rank));
        DiskStorage folder(savedAt(rank));
        for (const auto& [name, contents] : storage.files) ASSERT_EQ(folder.write(name, contents), Written::whole);
        std::ostringstream written;
        written << std::setprecision(17) << clock();
        ASSERT_EQ(folder.write("clock", written.str() + "\n"), Written::whole);
    }

    /// Each value that the leg from `rank` relies on and that is not where this leg ends.
    std::vector<std::string> differencesFromTheSavesOf(int rank) {
        std::vector<std::string> differences;
        DiskStorage folder(savedAt(rank));
        const auto quoted = [](const std::optional<std::string>& value) {
            return value ? "\"" + *value + "\"" : std::string("nothing");
        };
        for (const auto& [file, headings] : reliedOn) {
            const Ini ended(storage.files.contains(file) ? storage.files.at(file) : "");
            const Ini kept(folder.read(file).value_or(""));
            std::set<std::string> sections(headings.begin(), headings.end());
            if (headings.empty()) {
                for (const Ini* ini : {&ended, &kept})
                    std::ranges::copy(ini->sections(), std::inserter(sections, sections.end()));
            }
            for (const std::string& section : sections) {
                std::set<std::string> keys;
                for (const Ini* ini : {&ended, &kept})
                    std::ranges::copy(ini->keys(section), std::inserter(keys, keys.end()));
                for (const std::string& key : keys) {
                    const auto end = ended.text(section, key);
                    const auto start = kept.text(section, key);
                    if (end != start) {
                        differences.push_back(std::string(file) + " [" + section + "] " + key + ": " + quoted(end) +
                                              " here, " + quoted(start) + " in the saves");
                    }
                }
            }
        }
        const double keptClock = std::stod(folder.read("clock").value_or("nan"));
        if (!(std::abs(clock() - keptClock) < 0.5 / framesPerSecond)) {
            std::ostringstream difference;
            difference << std::setprecision(17) << "the clock: " << clock() << " here, " << keptClock
                       << " in the saves";
            differences.push_back(difference.str());
        }
        return differences;
    }

    DateTime startedAt = Session::Options{}.now;
};

TEST_P(WholeGame, ABotPlaysThroughALegOfTheCampaign) {
    const Leg& leg = GetParam();
    launchLeg(leg.fromRank);
    ASSERT_EQ(state().Rank, std::max(leg.fromRank, 1))
        << "the saved files are not those of the leg before; write them anew with " << rewrite;
    PlainBot bot(*session);
    Random chance(7 + leg.fromRank);
    std::set<int> linesSeen;

    const bool toTheEnd = leg.toRank == StoryStepFinal / 100;
    const auto finished = [&] {
        if (count<textBoxStory>() > 0) linesSeen.insert(state().StoryStep);
        // Often between battles, where there is most to lose, and now and then in one.
        if (chance.oneIn(game().in(room_game) ? 20000 : 150)) restart();
        return state().Rank == leg.toRank && (!toTheEnd || linesSeen.contains(StoryStepFinal));
    };
    ASSERT_TRUE(bot.playUntil(finished, 10 * oneHour))
        << "stuck in " << room() << " at rank " << state().Rank << ", step " << state().TutorialStep;

    restart();
    EXPECT_EQ(state().Rank, leg.toRank);
    EXPECT_EQ(state().TutorialStep, tutorialStep::finished);
    std::set<int> linesOfTheLeg;
    for (const int step : std::views::keys(storyScript().lines())) {
        if (step >= leg.fromRank * 100 && (toTheEnd || step < leg.toRank * 100)) linesOfTheLeg.insert(step);
    }
    EXPECT_EQ(linesSeen, linesOfTheLeg);
    if (toTheEnd) return;
    if (std::getenv("COMETIDE_SAVE_CAMPAIGN")) {
        saveForNextLeg(leg.toRank);
    } else {
        EXPECT_THAT(differencesFromTheSavesOf(leg.toRank), testing::IsEmpty())
            << "the leg ends elsewhere than the saves of the next begin, in " << savedAt(leg.toRank)
            << "; write them anew with " << rewrite;
    }
}

INSTANTIATE_TEST_SUITE_P(Campaign, WholeGame, testing::ValuesIn(legs), [](const auto& leg) { return leg.param.name; });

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
