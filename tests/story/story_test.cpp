/*
 * Plays the story's conversations on the map, from tapping through every line to restarts and
 * saved steps that have no line. The fixture's helpers read the box as a player does: wait for the
 * button, tap it, go on until the box is gone. StoryStep holds the line on the screen or, between
 * conversations, the one that comes next. An opening needs a fresh sector and a closing a full
 * bar, so most tests first set rank, step and sector score. The full score grows by 1000 a rank:
 * 102000 at rank 3, 103000 at 4, 137000 at 38.
 */
#include "story/story.h"

#include "campaign/map_test.h"
#include "story/script.h"
#include "support/box_words.h"
#include "tutorial/replay.h"
#include "tutorial/tips.h"

namespace game {
namespace {

using testing::Contains;
using testing::Not;

class Story : public MapTest {
protected:
    bool talking() { return count<textBoxStory>() > 0; }

    // The button is there only once the line has built up, so it has to be waited for before each
    // tap. The frame after the tap lets the box move on or go away before talking() is asked
    // again.
    void readLine() {
        waitFor<storyNextButton>();
        tap<storyNextButton>();
        step();
    }

    void readToTheEnd() {
        while (talking()) readLine();
    }

    /// Checks the label and the words of the line on the screen, which are drawn last.
    void expectLineFits() {
        const int step = state().StoryStep;
        const StoryLine& line = storyScript().lines().at(step);
        const SpriteDraw face = drawsOf(spr_portrait).at(0);
        EXPECT_EQ(face.frame, line.portrait);

        std::vector<TextDraw> drawn;
        for (const Draw& draw : session->app().draws()) {
            // Texts drawn before the portrait belong to the map behind the box. Dropping them at
            // the portrait leaves just the label, if there is one, and then the words.
            if (const auto* sprite = std::get_if<SpriteDraw>(&draw); sprite && sprite->sprite == &spr_portrait)
                drawn.clear();
            if (const auto* text = std::get_if<TextDraw>(&draw); text && !text->text.empty()) drawn.push_back(*text);
        }
        // Portrait 7 goes unnamed up to step 2255: its line at 2101 is headed by question marks,
        // the one at 2551 by the label from the script.
        const std::string label = line.portrait == 7 && step < 2256 ? "???:" : storyScript().label(line.portrait);
        // front() and back() below need at least one text. A failed ASSERT leaves only this
        // helper; the calling test goes on.
        ASSERT_EQ(drawn.size(), label.empty() ? 1U : 2U);
        EXPECT_EQ(drawn.back().text, line.text);
        if (!label.empty()) {
            EXPECT_EQ(drawn.front().text, label);
            EXPECT_FALSE(layOutInRealFont(drawn.front()).box.overlaps(layOutInRealFont(drawn.back()).box));
        }

        // Only a name is underlined.
        EXPECT_EQ(drawsOf(spr_textBoxRule).size(), label.empty() ? 0U : 1U);

        constexpr double rim = 10;
        const Rect box = the<textBoxStory>().box();
        EXPECT_EQ((countOverlapping<menuButton, tutorialReplayButton, tutorialMap>(box)), 0);
        // The words must stay 10 units inside the box on all sides, not merely within it.
        const Rect inside{box.left + rim, box.top + rim, box.right - rim, box.bottom - rim};
        const Rect portrait = spr_portrait.shape.placed(face.placement).bounds();
        expectWordsSetWell(drawn.back(), box);
        for (const TextDraw& text : drawn) {
            for (const TextLine& row : layOutInRealFont(text).lines) {
                EXPECT_TRUE(std::ranges::all_of(row.box.corners(), [&](Vec2 at) { return inside.contains(at); }))
                    << row.text;
                EXPECT_GE(gap(row.box, the<storyNextButton>().box()), 4) << row.text;
                EXPECT_FALSE(row.box.overlaps(portrait)) << row.text;
            }
        }
    }
};

TEST_F(Story, TheWholeChainCanBeTappedThroughAndEveryLineFitsItsBox) {
    launchVeteran({{"rank", 3}, {"sectorscore", 102000}});
    open(room_map);
    std::vector<int> stepsRead;
    // The step is noted before the line is read, since the tap moves it on. While a line is up the
    // map has to be locked, and once the talk is over it has to be open again.
    const auto readAndCheck = [&] {
        while (talking()) {
            SCOPED_TRACE(state().StoryStep);
            stepsRead.push_back(state().StoryStep);
            waitFor<storyNextButton>();
            expectLineFits();
            ASSERT_FALSE(unlocked());
            readLine();
        }
        ASSERT_TRUE(unlocked());
    };

    // Rank 38 has only the final message, so its second readAndCheck finds nothing to read and
    // just checks that the map is unlocked.
    for (int rank = 4; rank <= 38; ++rank) {
        advance();
        ASSERT_EQ(state().Rank, rank);
        readAndCheck();
        returnWith(state().MaxSectorScore);
        tap(emptySpace);
        step(5);
        readAndCheck();
    }

    std::vector<int> everyStep;
    for (const auto& [step, line] : storyScript().lines()) everyStep.push_back(step);
    // Equal lists mean that no line was skipped, repeated or read out of order.
    EXPECT_EQ(stepsRead, everyStep);
}

TEST_F(Story, TheOpeningWaitsForTheNewSectorBoxAndTheClosingForTheSettlementThatFillsTheBar) {
    launchVeteran({{"rank", 3}, {"sectorscore", 102000}});
    open(room_map);
    EXPECT_FALSE(talking());
    tap<nextSectorButton>();
    // The step is saved at the tap on the button, although the talk itself waits, even for five
    // seconds, until the box of the new sector is tapped away.
    EXPECT_EQ(saved("storystep"), 401);
    step(seconds(5));
    EXPECT_FALSE(talking());
    tap<newSectorBox>();
    EXPECT_EQ(waitFor<textBoxStory>(), 1);
    readToTheEnd();
    // The opening of rank 4 ends at 405, and the step goes straight to the next one that has a
    // line.
    EXPECT_EQ(state().StoryStep, 451);

    // 100000 of 103000 leaves the bar short, so the closing does not start and the step stays at
    // 451.
    returnWith(100000);
    waitUntilUnlocked();
    EXPECT_FALSE(talking());
    EXPECT_EQ(saved("storystep"), 451);

    returnWith(9000);
    waitFor<textBoxStory>();
    // 100000 and 9000 make 109000, but the sector score stops at 103000, and nothing of the rest
    // is left in Score.
    EXPECT_EQ(state().Score, 0);
    EXPECT_EQ(saved("sectorscore"), 103000);
    step(10);
    // None of these taps, nor the back key, may end or cover the conversation.
    tap<nextSectorButton>();
    tap<planet1>();
    tap<stardustTappable>();
    back();
    ASSERT_TRUE(talking());
    readToTheEnd();
    EXPECT_EQ(state().StoryStep, 501);
}

TEST_F(Story, ALineBuildsUpOverThreeFramesSoADoubleTapSkipsNothing) {
    launchVeteran({{"rank", 4}, {"storystep", 401}});
    open(room_map);
    EXPECT_EQ(waitFor<storyNextButton>(), 3);
    // The place is kept because the second tap has to land there while the button itself is away.
    const Vec2 button = the<storyNextButton>().position;
    EXPECT_EQ(button, (Vec2{600, 390}));

    const std::string& second = storyScript().lines().at(402).text;
    tap(button);
    EXPECT_EQ(timesPlayed(snd_buttonClick), 1);
    EXPECT_THAT(texts(), Not(Contains(second)));
    tap(button);
    EXPECT_THAT(texts(), Contains(second));
    EXPECT_EQ(waitFor<storyNextButton>(), 1);
    // One line on, not two: the second tap only met a line that was still building up.
    EXPECT_EQ(state().StoryStep, 402);
}

TEST_F(Story, AConversationCutShortStartsAgain) {
    // The opening of rank 5 with an empty bar, and its closing with a full one. Both have at least
    // ten lines, so two taps stay well inside them.
    for (const auto& [firstStep, sectorScore] : {std::pair{501, 0}, {551, 104000}}) {
        launchVeteran({{"rank", 5}, {"storystep", firstStep}, {"sectorscore", sectorScore}});
        open(room_map);
        readLine();
        readLine();
        ASSERT_EQ(state().StoryStep, firstStep + 2);

        restart();
        open(room_map);
        step();
        EXPECT_THAT(texts(), Contains(storyScript().lines().at(firstStep).text));
    }
}

TEST_F(Story, TheLastRankHoldsAndEveryFreshSectorOpensWithTheFinalMessage) {
    launchVeteran({{"rank", 38}, {"storystep", 3801}, {"sectorscore", 137000}});
    open(room_map);
    EXPECT_FALSE(talking());
    // There is no rank after 38, so advancing gives a fresh sector of the same rank.
    advance();
    EXPECT_EQ(state().Rank, 38);
    ASSERT_TRUE(talking());
    readLine();
    EXPECT_TRUE(unlocked());
    EXPECT_EQ(state().StoryStep, 3801);

    // No step follows 3801, so having read the message does not put it away: it returns with the
    // map for as long as the sector is fresh. The 1000 points returned below end that.
    open(room_map);
    EXPECT_TRUE(talking());
    readLine();
    returnWith(1000);
    waitUntilUnlocked();
    EXPECT_FALSE(talking());
}

TEST_F(Story, ASavedStepWithoutALineGoesOnFromTheNextThatHasOne) {
    struct Case {
        int rank;
        int savedStep;
        int sectorScore;
        bool talks;
        int stepAfterwards;
    };
    // Step 449 at rank 4 goes on to 451, the closing: silent while the bar is empty, read through
    // to 501 once it is full. Step 499 goes on to 501, which belongs to rank 5, so rank 4 stays
    // silent even with a full bar. Likewise 3799 is past the last closing and goes on to 3801,
    // which rank 37 does not speak.
    const Case cases[] = {{4, 449, 0, false, 451},
                          {4, 449, 103000, true, 501},
                          {4, 499, 103000, false, 501},
                          {5, 500, 0, true, 551},
                          {37, 3799, 136000, false, 3801}};
    for (const Case& each : cases) {
        // Each case is a reference into the array, so the difference is its index.
        SCOPED_TRACE(&each - cases);
        launchVeteran({{"rank", each.rank}, {"storystep", each.savedStep}, {"sectorscore", each.sectorScore}});
        open(room_map);
        EXPECT_EQ(talking(), each.talks);
        readToTheEnd();
        step(5);
        EXPECT_TRUE(unlocked());
        EXPECT_EQ(state().StoryStep, each.stepAfterwards);
    }
}

} // namespace
} // namespace game
