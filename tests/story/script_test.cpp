/*
 * Holds the game's story script to fixed facts, then feeds small made-up scripts to its parser.
 * The tests before the last read storyScript(), whose lines are keyed and ordered by step. A step
 * is the rank times 100, plus 1 upwards for the opening conversation and 51 upwards for the
 * closing one. The last test builds Script objects from text and looks at the error they throw.
 */
#include "story/script.h"

#include <gmock/gmock.h>

namespace game {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

TEST(StoryScript, EveryConversationHasItsLengthAndItsFirstSpeaker) {
    struct Conversation {
        int lines;
        int firstPortrait;
    };
    // The opening and the closing of each rank from 4 on.
    const Conversation ranks[][2] = {
        {{5, 4}, {3, 2}},  {{13, 2}, {10, 5}}, {{7, 5}, {5, 5}},   {{5, 4}, {5, 1}},  {{10, 7}, {3, 2}},
        {{4, 7}, {6, 4}},  {{5, 2}, {3, 2}},   {{8, 4}, {12, 5}},  {{7, 4}, {7, 6}},  {{5, 5}, {25, 5}},
        {{7, 1}, {6, 5}},  {{3, 2}, {12, 1}},  {{8, 1}, {4, 2}},   {{6, 7}, {5, 2}},  {{3, 2}, {6, 4}},
        {{6, 4}, {13, 4}}, {{6, 4}, {6, 2}},   {{9, 7}, {5, 2}},   {{4, 2}, {15, 0}}, {{4, 5}, {8, 2}},
        {{9, 1}, {2, 5}},  {{8, 4}, {4, 7}},   {{7, 1}, {17, 2}},  {{19, 2}, {6, 2}}, {{12, 2}, {7, 4}},
        {{13, 4}, {4, 4}}, {{9, 1}, {5, 2}},   {{6, 2}, {11, 12}}, {{9, 2}, {5, 2}},  {{6, 4}, {4, 5}},
        {{6, 1}, {7, 2}},  {{15, 2}, {7, 5}},  {{5, 2}, {12, 2}},  {{14, 2}, {4, 4}},
    };
    const auto& lines = storyScript().lines();
    // Ranks 4 to 37 have two conversations each, so this goes from 401 in strides of 50 up to
    // 3751; rank 5, for example, opens at 501 and closes at 551.
    int first = 401;
    for (const auto& rank : ranks) {
        for (const Conversation& each : rank) {
            EXPECT_EQ(lines.at(first).portrait, each.firstPortrait) << first;
            // Counts the steps from first up to but without first + 50, so the last step need not
            // be known: 401 to 405 give 5.
            EXPECT_EQ(std::distance(lines.lower_bound(first), lines.lower_bound(first + 50)), each.lines) << first;
            first += 50;
        }
    }
    // The conversations above add up to 517 lines; the final message at 3801 is the one more.
    EXPECT_EQ(lines.size(), 518U);
    EXPECT_EQ(lines.at(3801).portrait, 1);
    EXPECT_THAT(lines.at(3801).text, HasSubstr("###"));
}

TEST(StoryScript, TheMysteriousSpeakOnlyWhereThePlotHasThem) {
    // The lines are visited in rising order of step, so each list comes out sorted and can be
    // compared as it stands.
    std::map<int, std::vector<int>> stepsOf;
    for (const auto& [step, line] : storyScript().lines()) stepsOf[line.portrait].push_back(step);

    EXPECT_EQ(stepsOf[0], (std::vector{2102, 2106, 2251, 2257, 2259, 2265, 2716, 3514}));
    EXPECT_EQ(stepsOf[7], (std::vector{801, 802, 901, 902, 1701, 1702, 2101, 2551, 2552, 2707, 2708, 2709, 2710, 2713,
                                       2714, 2715}));
    EXPECT_EQ(stepsOf[9], (std::vector{1367, 1959}));
    EXPECT_EQ(stepsOf[14], (std::vector{3510, 3513, 3552}));
    // Dividing by 100 leaves the rank, so the first line of portrait 12 may stand anywhere in rank
    // 31, as 3151 would.
    EXPECT_EQ(stepsOf[12].at(0) / 100, 31);
}

TEST(StoryScript, TheFirstSectorIntroducesTheCrewInTurn) {
    std::vector<int> portraits;
    for (const auto& [step, line] : storyScript().lines()) {
        if (step < 500) portraits.push_back(line.portrait);
    }
    // Five lines from 401 on and three from 451 on.
    EXPECT_EQ(portraits, (std::vector{4, 1, 2, 4, 1, 2, 5, 4}));
}

TEST(StoryScript, AllButThreeSpeakersHaveALabel) {
    for (int portrait = 0; portrait <= 14; ++portrait) {
        const std::string label = storyScript().label(portrait);
        if (portrait == 0 || portrait == 9 || portrait == 14) EXPECT_EQ(label, "");
        else EXPECT_THAT(label, EndsWith(":")) << portrait;
    }
}

TEST(StoryScript, AMalformedFileNamesItsLine) {
    // Comments and blank lines count, and so do the line ends of any editor.
    const std::string start = "; A comment.\r\n\r\nlabel 1 Mage:\r\n401 1 Hello.\r\n";
    const std::string end = "\n3801 1 The end.";
    // Gives the text of the error, or an empty string if the script is accepted. Anything thrown
    // that is not a std::runtime_error gets past the catch and fails the test.
    const auto complaintAbout = [](const std::string& contents) -> std::string {
        try {
            const Script script({"draft.txt", contents});
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "";
    };
    // Portrait 14 and 303 letters still pass; 15 and 304 are among the faults below.
    EXPECT_EQ(complaintAbout(start + "402 14 " + std::string(303, 'a') + end), "");
    EXPECT_EQ(complaintAbout(start), "draft.txt: no final message");

    const std::string faults[] = {
        "A line that has lost its step.",
        "402x 1 Not a number.",
        "402 No portrait.",
        "402 15 No such portrait.",
        "401 1 The same step twice.",
        "351 1 Out of order.",
        "403 1 A gap.",
        "3851 1 Past the end.",
        "402 1",
        "402 1 " + std::string(304, 'a'),
        "402 1 A curly \u2019 quote.",
        "label 1 Again:",
        "label 2 Much too long a name:",
    };
    for (const std::string& fault : faults) {
        EXPECT_THAT(complaintAbout(start + fault + end), StartsWith("draft.txt:5: ")) << fault;
    }
}

} // namespace
} // namespace game
