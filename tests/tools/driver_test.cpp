/*
 * Tests the driver that plays the game on text commands and answers each with a line of JSON,
 * first inside the test process and then as a program. DriverTest puts a Driver on the fixture's
 * own session, so a reply can be held against the game's state; the launch leaves that session at
 * frame 30, which the expected frame numbers build on. DriverProgram starts real executables in a
 * scratch folder and judges them by exit status, by the lines they print and by the files left
 * behind. LongLine feeds serve() an input too large to hold, while /proc tells how much memory
 * that took.
 */
#include "drive/driver.h"
#include "platform/scratch_folder.h"
#include "support/folder_listing.h"
#include "support/game_test.h"

#include <nlohmann/json.hpp>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>

namespace game {
namespace {

using nlohmann::json;
using testing::Contains;
using testing::HasSubstr;

class DriverTest : public GameTest {
protected:
    void SetUp() override {
        // The launch has to come first: it fills `session`, which the driver is then bound to.
        launchVeteran({{"rank", 7}, {"stardust", 120}});
        driver.emplace(*session);
    }

    json ask(const std::string& line) {
        const std::string reply = driver->reply(line);
        // A script pairs commands and replies by counting lines, so a line break within a reply
        // would put it out of step.
        EXPECT_EQ(reply.find('\n'), std::string::npos);
        return json::parse(reply);
    }

    /// "X Y" of the first instance of a kind.
    std::string placeOf(const std::string& kind) {
        // at(0) throws when the room has no such instance, which ends the test here instead of
        // sending a command without a place.
        const json instance = ask("list " + kind).at(0);
        return instance["x"].dump() + " " + instance["y"].dump();
    }

    static std::vector<json> column(const json& rows, const char* key) {
        std::vector<json> values;
        for (const json& row : rows) values.push_back(row.at(key));
        return values;
    }

    std::optional<Driver> driver;
};

TEST_F(DriverTest, StateGivesTheGlobalsAsNumbersAndStepRunsFrames) {
    const json now = ask("state");
    for (const char* name :
         {"Score", "Combos", "ComboScore", "DawnTimer", "GameSpeed", "GroundSpeed", "GameOver", "GamePaused",
          "BonusStarPrimed", "ObjectiveScore", "ObjectiveTimer", "ObjectiveBeaten", "Rank", "SectorScore",
          "MaxSectorScore", "TotalScore", "Stardust", "TutorialStep", "StoryStep"}) {
        EXPECT_TRUE(now.at(name).is_number()) << name;
    }
    EXPECT_EQ(now["room"], "room_menu");
    EXPECT_EQ(now["MaxSectorScore"], 106000);
    // The launch waits one second, which is 30 frames. One step makes 31 and 59 more make 90, so
    // the clock below has moved on by 90 / 30 = 3 seconds.
    EXPECT_EQ(now["frame"], 30);
    EXPECT_EQ(ask("step")["frame"], 31);
    // Spare blanks and the carriage return of a Windows line end do not spoil a command.
    EXPECT_EQ(ask(" step  59\r")["frame"], 90);
    EXPECT_NEAR(game().now(), Session::Options{}.now + 3, 1e-3);
}

TEST_F(DriverTest, EachTouchAndTheBackKeyIsOneFrame) {
    const std::string button = placeOf("optionsButton");
    // The frames add up from the launch: 30, then press 31, move 32, release 33 and back 34, the
    // number expected at the end.
    ask("press " + button);
    ask("move -3.5 20");
    EXPECT_EQ(game().pointer(), (Vec2{-3.5, 20}));
    EXPECT_TRUE(game().pointerDown());
    EXPECT_EQ(ask("release " + button)["room"], "room_options");

    // With a dialog open, the back key is spent on closing it.
    device().showMessage("Hello");
    EXPECT_EQ(ask("back")["frame"], 34);
    EXPECT_FALSE(device().dialog());
}

TEST_F(DriverTest, ListGivesExactlyTheKindAskedFor) {
    const json buttons = ask("list playButton");
    ASSERT_EQ(buttons.size(), 1U);
    const json& play = buttons[0];
    EXPECT_EQ(play.at("sprite"), "spr_playButton");
    EXPECT_TRUE(play.at("Active").is_number() && play.at("frame").is_number() && play.at("alpha").is_number());
    const json& box = play.at("box");
    // The box reads left, top, right, bottom, and the instance's position has to lie strictly
    // inside it.
    EXPECT_TRUE(box[0] < play["x"] && play["x"] < box[2] && box[1] < play["y"] && play["y"] < box[3]) << play;

    // An instance that is not drawn has null for its box and sprite, so a script must check before
    // it indexes them.
    const json unseen = ask("list soundControllerMenu").at(0);
    EXPECT_TRUE(unseen.at("box").is_null() && unseen.at("sprite").is_null());
    // A kind without instances of exactly that name gives an empty array and not an error; a bare
    // `list` gives the instances of all kinds.
    EXPECT_EQ(ask("list Actor"), json::array());
    EXPECT_EQ(std::ssize(ask("list")), count<Instance>());
}

TEST_F(DriverTest, DrawnGoesBackToFrontAndMeasuresTexts) {
    // The byte \xff is not valid UTF-8 and could not stand in JSON, so the reply has to carry
    // U+FFFD in its place. The `#` comes through unchanged.
    device().showMessage("Two#lines \xff");
    // `drawn` tells of the last frame, so the message needs a frame to get into it.
    ask("step");
    const json drawn = ask("drawn");
    EXPECT_EQ(drawn["sprites"].front(),
              json({{"name", "spr_menuBackground"}, {"frame", 0}, {"x", 0}, {"y", 0}, {"additive", false}}));
    EXPECT_EQ(drawn["sprites"].back()["name"], "spr_deviceButton");
    EXPECT_THAT(column(drawn["texts"], "text"), Contains("Two#lines \uFFFD"));

    const json& label = drawn["texts"].back();
    EXPECT_EQ(label.at("font"), "font_standard");
    // The width is measured with a tolerance: anything from 18 to 34 passes.
    EXPECT_THAT(label["box"][2].get<double>() - label["box"][0].get<double>(), testing::DoubleNear(26, 8)) << label;
}

TEST_F(DriverTest, SoundsAreReportedAsStartedOnce) {
    EXPECT_EQ(ask("sounds")["started"], json::array({"snd_BGMMenu"}));
    // Asking takes the list of starts with it, so the second reply has none, while the music is
    // still listed as playing.
    const json again = ask("sounds");
    EXPECT_EQ(again["started"], json::array());
    EXPECT_EQ(again["playing"].at(0)["name"], "snd_BGMMenu");
    EXPECT_EQ(again["playing"].at(0)["gain"], game().audio.gain(snd_BGMMenu));
}

TEST_F(DriverTest, DeviceShowsWhatWasAskedOfItAndAnswerClosesItsDialog) {
    device().postScore("board", 12);
    device().openAddress("https://example.org");
    device().schedule({"call", "Title", "Message", 2e9});
    const json seen = ask("device");
    EXPECT_TRUE(seen.at("dialog").is_null());
    EXPECT_EQ(seen["posts"].back(), json({{"leaderboard", "board"}, {"score", 12}}));
    EXPECT_EQ(seen["opened"], json::array({"https://example.org"}));
    EXPECT_EQ(seen["notifications"].back(),
              json({{"id", "call"}, {"title", "Title"}, {"message", "Message"}, {"time", 2e9}}));

    // The order matters for the frame numbers. The refusal runs frame 31 and the purchase frame
    // 32; `device` and the bad answer run none in between.
    for (const bool yes : {false, true}) {
        device().startPurchase("stardust2");
        EXPECT_THAT(ask("device")["dialog"].get<std::string>(), HasSubstr("800 Stardust"));
        EXPECT_TRUE(ask("answer maybe").contains("error"));
        EXPECT_EQ(ask(yes ? "answer yes" : "answer no")["frame"], yes ? 32 : 31);
        EXPECT_EQ(device().takePurchaseAnswer().value().paid, yes);
    }
}

TEST_F(DriverTest, ABadCommandGetsAnErrorAndChangesNothing) {
    // The state includes the frame number, so the comparison at the end also shows that no bad
    // line ran a frame. `answer yes` is among them because no dialog is open.
    const json before = ask("state");
    for (const char* line : {"", "jump", "\xff\xfe", "step -1", "step 1.5", "step 99999999999", "step 1 2", "press 1",
                             "press a b", "move nan 0", "release 0 inf", "back 1", "list a b", "answer yes", "shot"}) {
        EXPECT_TRUE(ask(line)["error"].is_string()) << line;
    }
    EXPECT_EQ(ask("state"), before);
}

/// A first line of so many bytes, made as it is read, then the rest.
class LongLine : public std::streambuf {
public:
    // The block is filled once and handed out again and again, so a line of 256 MiB costs this
    // side 64 KiB.
    LongLine(std::size_t length, std::string rest) : left(length), rest(std::move(rest)) { piece.fill('x'); }

private:
    // Called when the current piece is used up. A length of 65537 gives a piece of 65536 bytes,
    // one of 1 byte, then the rest, and then the end.
    int_type underflow() override {
        if (left > 0) {
            const std::size_t size = std::min(left, piece.size());
            left -= size;
            setg(piece.data(), piece.data(), piece.data() + size);
        } else if (!restGiven) {
            restGiven = true;
            setg(rest.data(), rest.data(), rest.data() + rest.size());
        }
        // The pointers are equal when no new piece was set, or when the rest is empty; both are
        // the end of the input.
        return gptr() == egptr() ? traits_type::eof() : traits_type::to_int_type(*gptr());
    }

    std::array<char, 65536> piece{};
    std::size_t left;
    std::string rest;
    bool restGiven = false;
};

/// The kilobytes of a line of /proc/self/status.
long statusOfThisProcess(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The colon is part of the match, so a key that merely begins another does not hit. stol
        // skips the blanks before the number and stops at the unit.
        if (line.starts_with(key + ":")) return std::stol(line.substr(key.size() + 1));
    }
    throw std::runtime_error("no " + key);
}

TEST_F(DriverTest, ALinePastTheBoundIsRefusedWithoutBeingHeldAndPlayGoesOn) {
    const std::size_t bound = Driver::longestLine;
    // The longest line still taken, the shortest one refused, and one of 256 MiB that would show
    // up in the memory figures if it were held.
    for (const std::size_t length : {bound, bound + 1, std::size_t{256} << 20}) {
        SCOPED_TRACE(length);
        // The most memory held from here on, against what is held now.
        std::ofstream("/proc/self/clear_refs") << "5" << std::flush;
        const long before = statusOfThisProcess("VmRSS");

        LongLine input(length, "\nstep\n\nstate");
        std::istream commands(&input);
        std::ostringstream replies;
        driver->serve(commands, replies);

        // VmHWM is the peak since the reset above. The limit is 32 MiB, an eighth of the longest
        // line.
        EXPECT_LT(statusOfThisProcess("VmHWM") - before, 32 * 1024) << "kilobytes";
        std::istringstream lines(replies.str());
        std::vector<json> answers;
        for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
        // The input holds four lines: the long one, `step`, an empty one and `state`.
        ASSERT_EQ(answers.size(), 4U);
        // A line of exactly the bound is an error too, since it is no command, but it must not be
        // refused for its length.
        EXPECT_EQ(answers[0]["error"].get<std::string>().starts_with("longer than"), length > bound)
            << answers[0].dump().substr(0, 100);
        // Equal frames show that the empty line between the two ran none.
        EXPECT_EQ(answers[1]["frame"], answers[3]["frame"]);
        EXPECT_TRUE(answers[2].contains("error")) << "an empty line is a command like another";
    }
}

/// The driver as a script meets it: a process of its own.
class DriverProgram : public testing::Test {
protected:
    /// The exit status. Leaves what the program printed in `lines`.
    int run(const std::string& options, const std::string& commands, const std::string& limits = "",
            const std::string& name = "cometide-drive") {
        // The executables lie beside the asset folder. The commands go through printf inside
        // single quotes, so they must not hold a quote, a percent sign or a backslash; `limits`
        // has to end with a semicolon, as in "ulimit -f 1;".
        const std::filesystem::path program = assetFolder().parent_path() / name;
        // Should the game get past its options, it finds no display to open, and no saves but the scratch folder's.
        const std::string shell = "cd '" + folder.path.string() + "'; " + limits + " printf '" + commands +
                                  "' | timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME=. '" +
                                  program.string() + "' " + options + " 2>&1";
        FILE* output = ::popen(shell.c_str(), "r");
        // Starts with one open line, and a newline opens the next. "a\nb\n" leaves "a", "b" and an
        // empty line, which is removed at the end; without output the list ends up empty.
        lines.assign(1, "");
        for (int c = 0; (c = std::fgetc(output)) != EOF;) {
            if (c == '\n') lines.emplace_back();
            else lines.back() += static_cast<char>(c);
        }
        lines.pop_back();
        // The shell returns the status of the pipeline's last command. That is `timeout`, which
        // passes on the program's status or gives 124 when the 60 seconds run out.
        return WEXITSTATUS(::pclose(output));
    }

    /// Runs the driver on the scratch folder with its replies going to `output`, or nowhere when it is -1, as a
    /// script that ignores SIGPIPE runs it, or as a shell runs it, which leaves the signal as it comes. The exit
    /// status, or 128 and the signal that ended it; leaves what it said on its error output in `lines`.
    int runWithOutput(int output, const std::string& commands, bool ignoringPipeSignal = true) {
        int input[2];
        EXPECT_EQ(::pipe(input), 0);
        // Written and closed before the program starts. Were the write end still open, the program
        // would inherit it and wait for more commands without meeting the end of its input.
        EXPECT_EQ(::write(input[1], commands.data(), commands.size()), std::ssize(commands)); // Fits the pipe.
        ::close(input[1]);

        // The error output goes to a folder of its own, so that a test can still expect the data
        // folder to be empty.
        const ScratchFolder aside;
        const std::string errors = aside.path / "errors";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        // Closed and not sent to /dev/null: descriptor 1 is then free, and a file that the program
        // opens could be given that number.
        if (output < 0) posix_spawn_file_actions_addclose(&actions, 1);
        else posix_spawn_file_actions_adddup2(&actions, output, 1);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT, 0600);

        const std::string program = assetFolder().parent_path() / "cometide-drive";
        const std::string data = folder.path;
        // posix_spawn wants pointers to non-const characters. They point into `program` and
        // `data`, which must live until the call is over.
        std::vector<char*> arguments{const_cast<char*>(program.c_str()), const_cast<char*>("--data-dir"),
                                     const_cast<char*>(data.c_str()), nullptr};
        std::vector<char*> environment;
        for (char** each = environ; *each; ++each) {
            const std::string_view variable(*each);
            if (!variable.starts_with("DISPLAY=") && !variable.starts_with("WAYLAND_DISPLAY=")) {
                environment.push_back(*each);
            }
        }
        environment.push_back(nullptr);

        // An ignored signal stays ignored in the program started, and one that is handled starts as it comes.
        const auto handler = std::signal(SIGPIPE, ignoringPipeSignal ? SIG_IGN : SIG_DFL);
        pid_t child = -1;
        EXPECT_EQ(::posix_spawn(&child, program.c_str(), &actions, nullptr, arguments.data(), environment.data()), 0);
        // The child has taken over the setting by now, so the test process gets its own handler
        // back.
        std::signal(SIGPIPE, handler);
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);

        int status = -1;
        ::waitpid(child, &status, 0);
        // Read after the wait, when the program can write no more.
        std::ifstream said(errors);
        lines.clear();
        for (std::string line; std::getline(said, line);) lines.push_back(line);
        // A death by SIGPIPE, signal 13, would come out as 141, which keeps it apart from the
        // status 1 of a reported failure.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    ScratchFolder folder;
    // Declared after `folder`, because members are initialised in that order and this one needs
    // the path.
    DiskStorage files{folder.path};
    std::vector<std::string> lines;
};

TEST_F(DriverProgram, RepliesThatCannotBeWrittenAreAFailure) {
    const std::string commands = "state\nstep 10\nstate\n";
    {
        SCOPED_TRACE("the output closed");
        EXPECT_EQ(runWithOutput(-1, commands), 1);
        EXPECT_THAT(lines, testing::ElementsAre(testing::StartsWith("cometide-drive: "))) << "one line";
        EXPECT_TRUE(std::filesystem::is_empty(folder.path)) << "no file took the place of the output";
    }
    for (const bool ignoringPipeSignal : {true, false}) {
        SCOPED_TRACE(ignoringPipeSignal ? "the reader gone, SIGPIPE ignored" : "the reader gone, as in a pipeline");
        // The file is taken away so that finding it afterwards proves that this very run saved it.
        // Removing a file that is not there is no error.
        std::filesystem::remove(folder.path / "config.ini");
        int output[2];
        ASSERT_EQ(::pipe(output), 0);
        ::close(output[0]);
        EXPECT_EQ(runWithOutput(output[1], commands, ignoringPipeSignal), 1);
        ::close(output[1]);
        EXPECT_THAT(lines, testing::ElementsAre(testing::AllOf(testing::StartsWith("cometide-drive: "),
                                                               HasSubstr("could not be written"))));
        EXPECT_TRUE(files.read("config.ini")) << "the game still closed in good order";
    }
}

TEST_F(DriverProgram, AnswersLineByLineAndTakesAShot) {
    // The second command fails, yet the status is 0: a bad command is answered and does not end
    // the program.
    ASSERT_EQ(run("--data-dir . --seed 3 --device other --now 1000", "state\nshot no/such.png\nshot a title.png\n"), 0);
    EXPECT_THAT(lines,
                testing::ElementsAre(HasSubstr(R"("frame":0,)"), HasSubstr("error"), R"({"saved":"a title.png"})"));
    // A PNG has its width and height at byte 16, each in four bytes with the highest first: 0x0640
    // is 1600 and 0x03c0 is 960. The length is given because the text contains zero bytes.
    EXPECT_EQ(files.read("a title.png").value().substr(16, 8), std::string("\0\0\x06\x40\0\0\x03\xc0", 8))
        << "1600 by 960";
    EXPECT_TRUE(files.read("config.ini"));
    EXPECT_FALSE(files.read("iap_data.dat"));
}

TEST_F(DriverProgram, ABadOptionOrAnUnreadableProfileIsOneLineAndAFailure) {
    // A folder where the profile should be cannot be read as a file. It makes the last case fail
    // although its options are good.
    std::filesystem::create_directory(folder.path / "config.ini");
    for (const char* options : {"", "--data-dir a --device toaster", "--data-dir a --seed x", "--data-dir ."}) {
        EXPECT_NE(run(options, "state\n"), 0) << options;
        EXPECT_THAT(lines, testing::ElementsAre(testing::StartsWith("cometide-drive: "))) << options;
    }
}

TEST_F(DriverProgram, EachProgramRefusesABadOptionByNameWithStatus2AndWritesNothing) {
    struct Refusal {
        const char* options;
        const char* named;
        bool driverOnly = false;
    };
    // The rows marked true run against the driver alone. 18446744073709551616 is 2 to the 64th,
    // one more than an unsigned 64-bit number can hold.
    const Refusal refusals[] = {
        {"--data-dir \"\"", "--data-dir"},
        {"--frobnicate", "--frobnicate"},
        {"--data-dir . --frobnicate", "--frobnicate"},
        {"--device toaster", "--device"},
        {"--data-dir . --now nan", "--now", true},
        {"--data-dir . --now -nan", "--now", true},
        {"--data-dir . --now inf", "--now", true},
        {"--data-dir . --now -inf", "--now", true},
        {"--data-dir . --now -1", "--now", true},
        {"--data-dir . --now 1e300", "--now", true},
        {"--data-dir . --now 0x10", "--now", true},
        {"--data-dir . --now \"\"", "--now", true},
        {"--data-dir . --seed -1", "--seed", true},
        {"--data-dir . --seed 18446744073709551616", "--seed", true},
        {"--data-dir . --seed 1.5", "--seed", true},
        {"--data-dir . --seed \"\"", "--seed", true},
    };
    for (const std::string program : {"cometide-drive", "cometide"}) {
        for (const Refusal& refusal : refusals) {
            if (refusal.driverOnly && program == "cometide") continue;
            SCOPED_TRACE(program + " " + refusal.options);
            EXPECT_EQ(run(refusal.options, "state\n", "", program), 2);
            EXPECT_THAT(lines, testing::ElementsAre(
                                   testing::AllOf(testing::StartsWith(program + ": "), HasSubstr(refusal.named))));
            EXPECT_TRUE(std::filesystem::is_empty(folder.path));
            // Clears up after a case that did leave something, so that it does not fail the cases
            // after it as well.
            for (const auto& left : std::filesystem::directory_iterator(folder.path)) std::filesystem::remove_all(left);
        }
    }
    // The edges of what is taken.
    EXPECT_EQ(run("--data-dir . --now 100000000000 --seed 18446744073709551615", "state\n"), 0);
    EXPECT_EQ(run("--data-dir . --now 0 --seed 0", "state\n"), 0);
}

TEST_F(DriverProgram, EachProgramRefusesAFolderThatAnotherCopyHoldsAndTouchesNothing) {
    // A first run fills the folder, so that there are files whose inode and time of change would
    // give away even a rewrite with the same contents.
    ASSERT_EQ(run("--data-dir .", "state\n"), 0);
    const auto before = listing(folder.path);
    {
        // Held by the test process until the end of this block, so the last run finds the folder
        // free.
        const FolderLock lock(folder.path);
        for (const std::string program : {"cometide-drive", "cometide"}) {
            SCOPED_TRACE(program);
            EXPECT_EQ(run("--data-dir .", "state\n", "", program), 1);
            EXPECT_THAT(lines, testing::ElementsAre(
                                   testing::AllOf(testing::StartsWith(program + ": "), HasSubstr("already running"))));
            EXPECT_EQ(listing(folder.path), before);
        }
    }
    EXPECT_EQ(run("--data-dir .", "state\n"), 0) << "the folder is free once its holder is gone";
}

TEST_F(DriverProgram, ALimitOnFileSizeIsAFailedSaveAndNotTheEnd) {
    // Writing past the limit raises SIGXFSZ, which by default ends a process; status 0 shows that
    // the game lives through it. Replies go to a pipe, which the limit does not touch.
    EXPECT_EQ(run("--data-dir .", "device\n", "ulimit -f 1;"), 0);
    EXPECT_THAT(lines, testing::ElementsAre(HasSubstr("could not be saved")));
}

} // namespace
} // namespace game
