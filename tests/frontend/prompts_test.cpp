/*
 * Checks the rating prompt and the sign-in prompt: when they come, what each answer does, and that
 * the screen behind is free again afterwards. The rating prompt is reached by playing a night's
 * points into the map, except in one test that builds a bare Game, where the settings, the clock
 * and the device can be chosen. The sign-in box is created directly over the menu.
 */
#include "frontend/prompts.h"

#include "campaign/map_controls.h"
#include "frontend/front_end_test.h"
#include "frontend/menu.h"

namespace game {
namespace {

class Prompts : public FrontEndTest {
protected:
    void launchHalfwayThroughASector() {
        // The conditions for being asked: the box to stop the asking is not ticked, the last
        // rating lies at time 0, and there are points in the sector.
        launchVeteran({{"rateneveragainchecked", 0}, {"lastratingdate", 0}, {"sectorscore", 60000}});
    }

    /// Comes to the map with a night's points, and says whether the rating prompt follows.
    bool askedAfterANight() {
        state().CurrentPlanet = 1;
        state().Score = 100;
        tap<playButton>();
        // The map counts the night's points down to 0 first, and the prompt can only be looked for
        // after that, with ten more frames for it to appear.
        stepUntil([&] { return state().Score == 0; });
        step(10);
        return count<textBoxRating>() > 0;
    }

    // The clock moves before the restart, so the new launch already sees the later time.
    bool askedAfterRestartAnd(double wait) {
        session->skipTime(wait);
        restart();
        return askedAfterANight();
    }
};

TEST_F(Prompts, RateAndLaterUnlockTheMapAndAskAgainInAWeek) {
    for (const bool rate : {true, false}) {
        launchHalfwayThroughASector();
        ASSERT_TRUE(askedAfterANight());
        rate ? follow<rateBoxRate>() : follow<rateBoxLater>();
        EXPECT_EQ((count<Prompt>() + count<BoxButton>() + count<rateBoxNeverAgain>()), 0);
        follow<menuButton>();
        EXPECT_EQ(room(), "room_menu");
        EXPECT_FALSE(askedAfterRestartAnd(days(6.99)));
        // 6.99 and 0.01 days make the week. This also shows that the visit which did not ask left
        // the date alone, since otherwise the week would have started again.
        EXPECT_TRUE(askedAfterRestartAnd(days(0.01)));
    }
}

// The shipped settings name no page, so this game is given its own.
TEST_F(Prompts, OnlyRateOpensThePageAndOnlyOnAndroid) {
    constexpr Vec2 rate{500, 270};
    constexpr Vec2 later{300, 270};
    // The clock stands still at 1000, so the date of the answer can be compared exactly.
    const Clock clock = [] { return 1000.0; };
    Settings settings;
    settings.ratingAddress = "page";

    // Three combinations are enough: the right answer on the right platform, the wrong answer, and
    // the wrong platform.
    for (const auto& [platform, answer, pages] : {std::tuple{PlatformType::android, rate, 1u},
                                                  {PlatformType::android, later, 0u},
                                                  {PlatformType::ios, rate, 0u}}) {
        DamageLog damage;
        StandInDevice phone(platform, storage, damage, clock, {});
        const auto placeBox = [](World& room, const Room&) { room.place<textBoxRating>({400, 270}); };
        Game bare({storage, damage, phone, clock, settings, 1}, placeBox);
        bare.open(room_map);
        // A tap is a press in one frame and a release in the next. Three frames without a touch
        // come before it.
        for (const Input& input : {Input{}, Input{}, Input{}, Input::press(answer), Input::release(answer)})
            bare.runFrame(input);
        // The date is noted for either answer and on both platforms, even when no page is opened.
        EXPECT_EQ(bare.state.LastRatingDate, 1000);
        EXPECT_EQ(phone.opened, std::vector<std::string>(pages, "page"));
    }
}

TEST_F(Prompts, NeverAgainIsSavedAtEachTapAndEndsTheAsking) {
    launchHalfwayThroughASector();
    ASSERT_TRUE(askedAfterANight());
    // Ends on 1, so that the last check finds the box ticked after it has also been unticked once.
    for (const int ticked : {1, 0, 1}) {
        follow<rateBoxNeverAgain>();
        EXPECT_EQ(the<rateBoxNeverAgain>().frame, ticked);
        EXPECT_EQ(saved("rateneveragainchecked"), ticked);
    }
    EXPECT_FALSE(askedAfterRestartAnd(days(100)));
}

TEST_F(Prompts, TheSignInPromptLocksTheScreenAndSignsInOnlyWhenAskedTo) {
    for (const bool accept : {false, true}) {
        // The profile says 1, yet two taps below end at 0. The box therefore starts unticked, the
        // first tap saves 1 and the second 0.
        launchVeteran({{"signinneveragainchecked", 1}});
        const Rect panel = game().create<boxSignIn>({400, 270}).box();
        EXPECT_EQ(waitFor<signInButton>(), 3);
        EXPECT_EQ(the<signInButton>().position, (Vec2{500, 270}));
        EXPECT_EQ(the<signInLaterButton>().position, (Vec2{300, 270}));
        EXPECT_EQ(the<signInNeverAgain>().position, (Vec2{370, 370}));
        // The question must stay above height 150 and the explanation between there and the
        // buttons, so the two texts cannot run into each other.
        expectWithin("Would you like to sign into Google Play?", {panel.left, panel.top, panel.right, 150});
        expectWithin("This records your high scores and gives access to the leaderboards.",
                     {panel.left, 150, panel.right, the<signInButton>().box().top});

        // The tap on the play button must do nothing while the box is open. If it left the menu,
        // the controls tapped next would not be there.
        follow<playButton, signInNeverAgain, signInNeverAgain>();
        EXPECT_EQ(saved("signinneveragainchecked"), 0);
        accept ? tap<signInButton>() : tap<signInLaterButton>();
        EXPECT_EQ(stepUntil([&] { return count<boxSignIn>() == 0; }), 1);
        EXPECT_EQ(device().signedIn(), accept);
        tap<playButton>();
        EXPECT_EQ(room(), "room_map");
    }
}

} // namespace
} // namespace game
