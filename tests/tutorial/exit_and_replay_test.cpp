/*
 * Plays a game out of the lessons by finishing, skipping or replaying them, and checks what stays
 * behind in the globals, the room and the stored files. A test starts from a saved step, drives
 * the controls a player would use, and compares the state once the lessons are left. The fixture's
 * helpers work on the test's one session, so their order matters: a map replay needs the map open,
 * and the check for leftovers holds only after the lessons have ended. Where a replay or skip must
 * save nothing, the files are copied just before it and compared afterwards.
 */
#include "campaign/planets.h"
#include "campaign/sector_advance.h"
#include "tutorial/exit.h"
#include "tutorial/field_kinds.h"
#include "tutorial/replay.h"
#include "tutorial/tips.h"
#include "tutorial/tutorial_test.h"

namespace game {
namespace {

class LeavingLessons : public TutorialTest {
protected:
    // The bot taps the wave until its combo is counted. From there single frames run without the
    // bot, until the star moves down the screen, where y grows. The caller thus gets control with
    // the star in mid-fall.
    void playUntilBlueStarsFall() {
        playToBox(302);
        playUntil([this] { return state().Combos == 1; });
        stepUntil([this] { return the<starTutorial>().velocity.y > 0; });
    }

    void replayFromMap() {
        use<tutorialReplayButton>();
        use<tutorialReplayYes>();
        EXPECT_EQ(openBox(), 201);
    }

    // The lessons change some of these on their way: the field tests see GroundSpeed at 0 and
    // Score at 200. The doubles are compared exactly, so a modifier has to be set back to 0.015,
    // not brought near it by arithmetic.
    void expectNothingLeftOfTheLessons() {
        EXPECT_EQ(state().Score, 0);
        EXPECT_EQ(state().Combos, 0);
        EXPECT_EQ(state().ComboScore, 0);
        EXPECT_TRUE(state().ComboTypes.none());
        EXPECT_FALSE(state().BonusStarPrimed);
        EXPECT_FALSE(state().TutorialRerun);
        EXPECT_EQ(state().GroundSpeed, -1);
        EXPECT_EQ(state().DawnTimer, 90);
        EXPECT_EQ(state().TimerModifier, 0.015);
        EXPECT_EQ(state().PreDawnTimerModifier, 0.015);
        EXPECT_EQ(state().ImminentDawnTimerModifier, 0.015);
    }
};

TEST_F(LeavingLessons, TheLessonsCombosDoNotCountInTheFirstNight) {
    playFrom(201);
    playToBox(804);
    // Without combos made in the lessons, the check after the last box would have nothing to
    // prove.
    EXPECT_EQ(state().ComboTypes.count(), 2u);
    next();
    expectNothingLeftOfTheLessons();
}

TEST_F(LeavingLessons, TheExitQuestionStopsTimeAndNoLetsItRunOn) {
    playFrom(201);
    playUntilBlueStarsFall();
    const starTutorial& falling = the<starTutorial>();
    // A plain tap, because use() runs five more frames and the position would then be read too
    // late to show a star that still moved.
    tap<rerunExitButton>();
    const Vec2 stoppedAt = falling.position;
    step(seconds(5));
    EXPECT_EQ(falling.position, stoppedAt);
    EXPECT_TRUE(drawsOf(spr_starB).empty());

    use<exitTutorialNoButton>();
    waitFor<textBoxTutorial>();
    EXPECT_EQ(openBox(), 401);
}

TEST_F(LeavingLessons, ASkipInMidFallLeadsToTheDebriefAndLeavesBlueCombosWhole) {
    playFrom(201);
    playUntilBlueStarsFall();
    // Copied after the play and before the exit, so that the comparison covers the skip alone.
    const auto files = storage.files;
    use<rerunExitButton>();
    use<exitTutorialYesButton>();
    // Single steps instead of use(): the globals must be reset after the first, and the debrief's
    // room and box must be there after the second.
    tap<exitTutorialOkayButton>();
    step();
    expectNothingLeftOfTheLessons();
    step();
    EXPECT_EQ(room(), "room_tutorialBlack");
    EXPECT_EQ(openBox(), 801);
    EXPECT_EQ(storage.files, files);

    // The bot goes on into the first real night, where two blue stars must still join in a combo
    // line after the lesson with blue stars was cut short.
    playUntil([this] { return game().in(room_game); });
    game().create<star>({300, 60}, StarColour::blue).showAtOnce();
    game().create<star>({500, 60}, StarColour::blue).showAtOnce();
    tap({300, 60});
    tap({500, 60});
    step(2);
    EXPECT_GT(count<comboLine>(), 0);
}

TEST_F(LeavingLessons, TheSkipNoticeShowsTheMapsReplayButtonClearOfItsWords) {
    playFrom(201);
    use<rerunExitButton>();
    use<exitTutorialYesButton>();
    const Sprite& replaySymbol = *tutorialReplayButton{}.sprite;
    // An assertion that ends the test, since front() below needs at least one draw.
    ASSERT_EQ(drawsOf(replaySymbol).size(), 1);
    EXPECT_TRUE(drawsOf(spr_tutorialButton).empty());

    const Rect symbol = replaySymbol.area().moved(drawsOf(replaySymbol).front().placement.position);
    const Rect box = spr_promptBox.area().moved(the<exitTutorialBox>().position);
    // Both are upright rectangles, so two opposite corners inside the box put the whole symbol
    // inside.
    EXPECT_TRUE(box.contains({symbol.left, symbol.top}) && box.contains({symbol.right, symbol.bottom}));
    for (const Draw& draw : session->app().draws()) {
        const auto* words = std::get_if<TextDraw>(&draw);
        if (!words) continue;
        // The words are tested line by line, so a short line may end beside the symbol even if the
        // text as a whole spans its height.
        for (const TextLine& line : layOutInRealFont(*words).lines)
            EXPECT_FALSE(line.box.overlaps(symbol)) << line.text;
    }
}

TEST_F(LeavingLessons, AMapReplayEndsAtTheSavedStepAndSavesNothing) {
    struct Case {
        int savedStep;
        bool byExit;
        int endsAt;
        int box;
    };
    // The first row names Case so that the list's type can be deduced. From 901, a replay played
    // to its end leaves the step at 1001 with no box open, while one left by the exit returns to
    // 901 and opens that box again. The files must stay the same in both cases, even where the
    // step in memory moves on.
    for (const auto& [savedStep, byExit, endsAt, box] :
         {Case{10000, false, 10000, 0}, {10000, true, 10000, 0}, {901, false, 1001, 0}, {901, true, 901, 901}}) {
        SCOPED_TRACE(testing::Message() << savedStep << (byExit ? " by the exit" : " to the end"));
        playFrom(savedStep, {{"allcolorpowerups", 2}});
        // At 901 the map opens with a lesson's box, which is closed before the replay. The files
        // are copied after that, so a save made by closing it is not blamed on the replay.
        if (savedStep == 901) next();
        const auto files = storage.files;
        replayFromMap();

        playToBox(byExit ? 404 : 703);
        if (byExit) use<rerunExitButton>();
        else use<textBoxNextButton>();
        EXPECT_EQ(room(), "room_map");
        EXPECT_EQ(state().TutorialStep, endsAt);
        EXPECT_EQ(openBox(), box);
        expectNothingLeftOfTheLessons();
        step(seconds(3));
        EXPECT_EQ(storage.files, files);
    }
}

TEST_F(LeavingLessons, ACollectionReplayIsTwoBoxesAndSavesNothing) {
    for (const int savedStep : {1304, 10000}) {
        launchVeteran({{"tutorialstep", savedStep}});
        use<collectionButton>();
        step(5); // The album's cover lifts.
        const auto files = storage.files;
        use<tutorialCollectionReplayButton>();
        use<tutorialCollectionReplayYes>();
        EXPECT_EQ(openBox(), 1301);
        next();
        next();
        EXPECT_EQ(room(), "room_collection");
        EXPECT_EQ(state().TutorialStep, savedStep);
        EXPECT_FALSE(state().TutorialRerun);
        EXPECT_EQ(storage.files, files);
    }
}

TEST_F(LeavingLessons, NoToAReplayGivesTheMapBackWithoutTappingThePlanetBelow) {
    playFrom(10000);
    use<tutorialReplayButton>();
    EXPECT_FALSE(the<planet4>().Active);
    use<tutorialReplayNo>();
    EXPECT_EQ(room(), "room_map");
    // Counts cannot be negative, so a sum of 0 means that none of the three kinds is left.
    EXPECT_EQ(count<ReplayBox>() + count<AnswerButton>() + count<mapFadeDark>(), 0);
    EXPECT_TRUE(the<planet4>().Active);
}

TEST_F(LeavingLessons, NeitherReplayNorTipsOpenOverTheNewSectorBox) {
    playFrom(1401, {{"sectorscore", 100000}, {"tutorialmap3shown", 0}});
    state().GamePlayedOnce = true; // The last instalment is due.
    use<nextSectorButton>();
    waitFor<newSectorBox>();
    // Both buttons are tapped while the new sector's box is open, and neither may open anything.
    // Closing the box then lets the lesson at 1401 begin.
    use<tutorialReplayButton>();
    use<tutorialMap>();
    EXPECT_EQ(count<ReplayBox>() + count<tutorialNextButton>(), 0);
    use<newSectorBox>();
    EXPECT_EQ(openBox(), 1401);
}

} // namespace
} // namespace game
