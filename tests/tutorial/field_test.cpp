/*
 * Plays the lessons on the field box by box and checks where stars and targets stand, what a tap
 * does at each point, and how many frames pass before the next box. The waiting helpers return the
 * frames they stepped, so pauses are asserted as plain numbers. Several tests repeat a lesson over
 * many seeds with a different delay each time, because the outcome must depend neither on chance
 * nor on the reader's pace. The order of taps and boxes matters, as a star answers only once its
 * lesson has asked for it.
 */
#include "tutorial/field_kinds.h"
#include "tutorial/tutorial_test.h"

namespace game {
namespace {

using testing::ElementsAre;

// The places of a wave's three stars, in the order in which the game lists them. Both the blue and
// the green lesson use them.
constexpr std::array<Vec2, 3> waveSlots{{{200, 50}, {650, 100}, {420, 150}}};

class LessonField : public TutorialTest {
protected:
    // Keeps the game's own order, so a comparison with ElementsAre checks the sequence as well as
    // the colours.
    std::vector<StarColour> sky() {
        std::vector<StarColour> colours;
        for (const starTutorial& each : game().all<starTutorial>()) colours.push_back(each.colour());
        return colours;
    }

    template <class Kind> int waitUntilNo() {
        return stepUntil([this] { return count<Kind>() == 0; });
    }
};

TEST_F(LessonField, TheFirstStarWaitsToBeAskedForAndLandsOnTheHill) {
    playFrom(201);
    EXPECT_EQ(count<treeTutorial>(), 13);
    step(seconds(1));
    tap<starTutorial>();
    EXPECT_TRUE(the<starTutorial>().untapped());

    next();
    next();
    EXPECT_TRUE(onlyMarked<starTutorial>());
    tap<starTutorial>();
    EXPECT_EQ(count<tutorialHighlight>(), 0);
    // The star is gone in the frame that ends the wait, so its place is noted in each frame while
    // it exists. The last one noted must lie within 32 of x 160, that is from 128 to 192.
    Vec2 lastSeen;
    stepUntil([&] {
        if (count<starTutorial>() > 0) lastSeen = the<starTutorial>().position;
        return count<starTutorial>() == 0;
    });
    EXPECT_NEAR(lastSeen.x, 160, 32);
    EXPECT_EQ(waitFor<textBoxTutorial>(), 15);
}

TEST_F(LessonField, BlueStarsHoldTheirFallUntilAllThreeAreTapped) {
    playFrom(201);
    playToBox(302);
    next();
    step(seconds(2));
    EXPECT_THAT(placesOf<tutorialHighlight>(), testing::ElementsAreArray(waveSlots));
    tap(waveSlots[0]);
    tap(waveSlots[1]);
    // Ten seconds with two of three stars tapped: none may leave its place.
    step(seconds(10));
    EXPECT_THAT(placesOf<starTutorial>(), testing::ElementsAreArray(waveSlots));

    tap(waveSlots[2]);
    // The first star listed stands in slot 0. It must leave that place 108 frames after the third
    // tap, no sooner and no later.
    EXPECT_EQ(stepUntil([this] { return the<starTutorial>().position != waveSlots[0]; }), 90 + 18);
    waitUntilNo<starTutorial>();
    EXPECT_EQ(waitFor<textBoxTutorial>(), 30);
    EXPECT_EQ(state().Combos, 1);
    EXPECT_THAT(placesOf<bonusStarTutorial>(), ElementsAre(Vec2{344, 424}));
}

TEST_F(LessonField, TheBonusStarIsPrimedAndPlacedOnlyWhenAndWhereItIsTaught) {
    playFrom(201);
    playToBox(402);
    tap<bonusStarTutorial>();
    EXPECT_FALSE(state().BonusStarPrimed);

    next();
    tap<bonusStarTutorial>();
    step();
    EXPECT_EQ(openBox(), 403);
    EXPECT_EQ(count<bonusStarError>(), 4);
    tap({500, 80});
    next();
    waitFor<textBoxNextButton>();
    // Drops the sounds recorded so far, including any from the tap made too early, so that the
    // count starts from nothing.
    session->takeSounds();
    next();
    EXPECT_EQ(timesPlayed(snd_error), 0);

    // The points (500, 201) and (500, 80) share their x, so height alone makes the first
    // forbidden. Each refused tap must give exactly one error sound, which also needs timesPlayed
    // to start afresh at each call.
    for (const Vec2 forbidden : {Vec2{200, 50}, Vec2{500, 201}}) {
        tap(forbidden);
        EXPECT_EQ(timesPlayed(snd_error), 1);
    }
    EXPECT_THAT(sky(), ElementsAre(StarColour::yellow));
    tap({500, 80});
    EXPECT_THAT(sky(), ElementsAre(StarColour::yellow, StarColour::red));
    EXPECT_EQ(waitFor<textBoxTutorial>(), 30);
}

TEST_F(LessonField, TheCityTakesTwoStarsAndTheThirdTakesTheCity) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        playFrom(501, {}, seed);
        EXPECT_THAT(placesOf<cityLightTutorial>(), ElementsAre(Vec2{756, 256}));
        // Seed 1 waits 7 frames and seed 20 waits 140.
        step(static_cast<int>(seed) * 7); // Readers differ in pace, and the stars are still fading in.
        next();
        waitFor<textBoxTutorial>();
        EXPECT_EQ(state().GroundSpeed, 0);
        // The city starts at x 756 and must have moved left by 270 to 360, so it stops between 396
        // and 486.
        EXPECT_NEAR(756 - the<cityLightTutorial>().position.x, 315, 45);
        EXPECT_THAT(sky(), ElementsAre(StarColour::yellow, StarColour::green));

        next();
        next();
        EXPECT_EQ(waitUntilNo<fireworkBodyTutorial>(), 61);
        EXPECT_EQ(waitFor<textBoxTutorial>(), 30);
        // The firework has taken the yellow star with it, and the score is still 0. The 200 points
        // at the end therefore come from the last star alone.
        EXPECT_THAT(sky(), ElementsAre(StarColour::green));
        EXPECT_EQ(state().Score, 0);

        next();
        EXPECT_TRUE(onlyMarked<starTutorial>());
        tap<starTutorial>();
        waitUntilNo<buildingTutorial>();
        EXPECT_EQ(waitFor<textBoxTutorial>(), 30);
        EXPECT_EQ(openBox(), 505);
        EXPECT_EQ(count<cityLightTutorial>(), 0);
        EXPECT_EQ(state().Score, 4 * 50);
    }
}

TEST_F(LessonField, AfterTheFireworkOneMarkerStandsOnTheEarliestStarLeft) {
    playFrom(501);
    next();
    waitFor<textBoxTutorial>();
    next();
    next();
    // Out of the firework's reach, the yellow star outlives it.
    starTutorial& yellow = the<starTutorial>();
    // The reference must be to the yellow star, or the next line would move the wrong one out of
    // reach.
    ASSERT_EQ(yellow.colour(), StarColour::yellow);
    yellow.position = {100, 60};
    waitUntilNo<fireworkBodyTutorial>();
    waitFor<textBoxTutorial>();
    ASSERT_THAT(sky(), ElementsAre(StarColour::yellow, StarColour::green));

    next();
    const std::vector<Vec2> marks = placesOf<tutorialHighlight>();
    ASSERT_EQ(marks.size(), 1);
    // Allows a gap of less than 2, where onlyMarked would demand the exact position.
    EXPECT_LT(distance(marks.front(), yellow.position), 2);
}

TEST_F(LessonField, TheGreenComboCracksTheBunkerInWhateverOrderItIsTapped) {
    // Starts sorted, so that next_permutation goes through all 6 orders and then wraps from 2, 1,
    // 0 back to 0, 1, 2. The 24 seeds thus try each order four times.
    std::array order{0, 1, 2};
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        playFrom(601, {}, seed);
        next();
        EXPECT_THAT(placesOf<bunkerNotificationTutorial>(), ElementsAre(Vec2{725, 280}));
        next();
        EXPECT_EQ(count<bunkerNotificationTutorial>(), 0);
        EXPECT_NEAR(waitFor<textBoxTutorial>(), 200, 1);
        EXPECT_EQ(the<bunkerTutorial>().position.x, 600);

        step(static_cast<int>(seed) * 2); // The box may close before the whole wave is in.
        next();
        step(seconds(2));
        EXPECT_EQ(count<tutorialHighlight>(), 3);
        for (const int slot : order) {
            // The long pause before each tap shows that the stars already tapped wait for the
            // rest.
            step(seconds(4));
            EXPECT_EQ(count<starTutorial>(), 3);
            tap(waveSlots.at(slot));
        }
        waitUntilNo<bunkerTutorial>();
        EXPECT_EQ(waitFor<textBoxTutorial>(), 30);
        EXPECT_EQ(openBox(), 604);
        EXPECT_EQ(state().Score, 500 + 3 * 50);
        std::ranges::next_permutation(order);
    }
}

TEST_F(LessonField, TheDialTurnsOnlyForTheSixSecondsThatTheGroundMoves) {
    playFrom(701);
    step(seconds(2));
    next();
    EXPECT_EQ(waitFor<textBoxTutorial>(), 180);
    step(seconds(2));
    EXPECT_EQ(state().GroundSpeed, 0);
    // The dial gains 36 degrees over the 180 frames before the box, and the two seconds on either
    // side of them must add nothing.
    EXPECT_EQ(the<timerControlTutorial>().angle, 270 + 36);
}

} // namespace
} // namespace game
