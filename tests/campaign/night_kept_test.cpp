#include "battle/outcome/doubling.h"
#include "battle/outcome/tally.h"
#include "campaign/map_controls.h"
#include "campaign/score_effects.h"
#include "drive/session.h"
#include "frontend/menu.h"
#include "platform/scratch_folder.h"
#include "support/child_process.h"
#include "support/game_test.h"
#include "ui/controls.h"

#include <gmock/gmock.h>

#include <csignal>
#include <fstream>

namespace game {
namespace {

namespace fs = std::filesystem;

/// A night whose tally has just closed, on the real disk, for forked copies of the game to carry on from and be
/// killed in.
class NightKept : public testing::Test {
protected:
    static constexpr Count nightScore = 12'860;
    static constexpr Count stardustBefore = 100;

    void SetUp() override {
        Ini profile(firstStartProfile());
        for (const auto& [key, value] : std::map<std::string, double>{{"version", 2},
                                                                      {"tutorialstep", tutorialStep::finished},
                                                                      {"tutorialmap1shown", 1},
                                                                      {"tutorialmap2shown", 1},
                                                                      {"tutorialmap3shown", 1},
                                                                      {"tutorialcollectionshown", 1},
                                                                      {"rateneveragainchecked", 1},
                                                                      {"stardust", stardustBefore},
                                                                      {"allcolorpowerups", 2}}) {
            profile.setNumber("game", key, value);
        }
        std::ofstream(folder.path / "config.ini") << profile.serialised();
        session.emplace(disk, Session::Options{});
        session->step(seconds(1));

        // The second planet's night, with its bunker down and COHESION armed.
        Globals& night = session->state();
        night.CurrentPlanet = 2;
        night.Current = night.Planet(2);
        night.ObjectiveScore = 0;
        night.Armed[Power::AllColor] = true;
        session->game().open(room_game);
        night.Score = nightScore;
        night.PlanetBunkerJustBeaten = true;
        night.Planet(2).BunkerBeaten = true;
        night.DawnTimer = 0;
        stepUntil([&] { return session->game().count<preGameOverBox>() > 0; });
        session->tap(*session->game().first<okButton>());
        stepUntil([&] { return session->game().count<doubleScoreBox>() > 0; });
        session->step(2);
        for (const auto& file : fs::directory_iterator(folder.path)) atTheTally[file.path().filename()] = read(file);
    }

    void stepUntil(const std::function<bool()>& done) {
        for (int frame = 0; !done(); ++frame) {
            if (frame == seconds(60)) throw std::runtime_error("waited in vain");
            session->step();
        }
    }

    static std::string read(const fs::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    /// Puts the files back as they were when the tally closed.
    void backToTheTally() {
        for (const auto& file : fs::directory_iterator(folder.path)) fs::remove_all(file);
        for (const auto& [name, contents] : atTheTally) std::ofstream(folder.path / name) << contents;
    }

    /// Continues from the tally in a copy of the game, which is killed the given number of frames later, or else
    /// plays on until the map is its own again and closes.
    void continueAndKillAfter(std::optional<int> frames) {
        const pid_t child = inChild([&] {
            session->tap(*session->game().first<continueButton>());
            if (!frames) {
                stepUntil([&] { return mapIsUsable(); });
                session->app().shutDown();
                return true;
            }
            session->step(*frames);
            ::kill(::getpid(), SIGKILL);
            return false;
        });
        const int status = statusOf(child);
        if (frames) ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        else ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    bool mapIsUsable() {
        const menuButton* menu = session->game().first<menuButton>();
        return &session->game().room() == &room_map && menu && menu->Active;
    }

    /// Starts the game again on the files, in a copy, and goes from the menu to the map, as often as asked, each
    /// time until the map can be used. The first visit brings the night, if it is given, with the score bar's
    /// sparkles and sound as ever; those after it bring nothing.
    void playToTheMap(int times, std::optional<Count> firstBrings) {
        const pid_t child = inChild([&] {
            for (int time = 0; time < times; ++time) {
                session->restart();
                session->step(seconds(1));
                session->tap(*session->game().first<playButton>());
                session->takeSounds();
                const Count brought = session->state().Score;
                if (time == 0 && firstBrings && brought != *firstBrings) return false;
                if (time > 0 && brought != 0) return false;
                bool sparkled = false;
                stepUntil([&] {
                    sparkled = sparkled || session->game().count<scoreSparkle>() > 0;
                    return mapIsUsable();
                });
                const bool charged = std::ranges::count(session->takeSounds(), &snd_scoreCharging) > 0;
                if (brought > 0 && !(sparkled && charged)) return false;
                session->step(seconds(1));
            }
            return true;
        });
        ASSERT_EQ(statusOf(child), 0) << "the map did not settle the night once, as it should";
    }

    /// What the disk says of the player's progress.
    std::map<std::string, double> progress() {
        const Ini profile(read(folder.path / "config.ini"));
        std::map<std::string, double> found;
        for (const char* key : {"totalscore", "sectorscore", "stardust", "allcolorpowerups"}) {
            found[key] = profile.number("game", key).value_or(-1);
        }
        found["planet2bunkerbeaten"] = profile.number("planets", "planet2bunkerbeaten").value_or(-1);
        return found;
    }

    ScratchFolder folder;
    DiskStorage disk{folder.path};
    std::optional<Session> session;
    std::map<std::string, std::string> atTheTally;
};

TEST_F(NightKept, AKillSoonAfterTheTallyLosesNothingOfTheNightAndTheNextStartSettlesItOnce) {
    continueAndKillAfter(std::nullopt);
    playToTheMap(2, 0);
    const std::map<std::string, double> uninterrupted = progress();
    // 12,860 points and a tenth of the sector; 5 stardust for the night; the armed power used.
    EXPECT_EQ(uninterrupted, (std::map<std::string, double>{{"totalscore", 22'860},
                                                            {"sectorscore", 22'860},
                                                            {"stardust", stardustBefore + 5},
                                                            {"allcolorpowerups", 1},
                                                            {"planet2bunkerbeaten", 1}}));

    // Soon after the continue; and at every frame around the settlement, some 200 frames on with the bunker scene,
    // where a kill must not count the night twice.
    std::vector<int> kills{1, 5, 20, 45, 100, 150, 300};
    for (int frames = 190; frames < 230; ++frames) kills.push_back(frames);
    for (const int frames : kills) {
        SCOPED_TRACE(testing::Message() << "killed " << frames << " frames after the continue");
        backToTheTally();
        continueAndKillAfter(frames);
        // Around the settlement the kill may come before it or after it.
        playToTheMap(3, frames <= 150   ? std::optional(nightScore)
                        : frames >= 300 ? std::optional<Count>(0)
                                        : std::nullopt);
        EXPECT_EQ(progress(), uninterrupted);
    }
}

TEST_F(NightKept, TheStoryReadBeforeTheNightGoesOnAfterAKillOnTheWayToTheMap) {
    // The first night of rank 4, after its opening conversation: the story waits for the sector's close, though the
    // disk still holds the step that the sector began with.
    Globals& night = session->state();
    night.Rank = 4;
    night.StoryStep = 401;
    session->game().profile.save(night.Rank, night.StoryStep);
    session->step();
    night.StoryStep = 451;
    for (const auto& file : fs::directory_iterator(folder.path)) atTheTally[file.path().filename()] = read(file);
    continueAndKillAfter(5);

    const pid_t child = inChild([&] {
        session->restart();
        session->step(seconds(1));
        session->tap(*session->game().first<playButton>());
        stepUntil([&] { return mapIsUsable(); });
        return session->state().StoryStep == 451;
    });
    EXPECT_EQ(statusOf(child), 0) << "the story went back to the sector's opening, which the settled night then hid";
    EXPECT_EQ(Ini(read(folder.path / "config.ini")).number("game", "storystep"), 451);
}

} // namespace
} // namespace game
