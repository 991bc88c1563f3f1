#include "campaign/briefing.h"
#include "campaign/map_controls.h"
#include "campaign/planets.h"
#include "campaign/power_selection.h"
#include "frontend/front_end_test.h"
#include "frontend/menu.h"
#include "frontend/store/checkout.h"
#include "frontend/store/tabs.h"
#include "tutorial/lesson_box.h"
#include "ui/marks.h"

namespace game {
namespace {

class Store : public FrontEndTest {
protected:
    /// With money for two and a half, plus stops at two.
    template <class Offer> void buyTwo(const std::string& key, int price) {
        SCOPED_TRACE(key);
        launchVeteran({{"stardust", price * 2.5}, {key, 3}});
        follow<storeButton, Offer, subOneButton, addOneButton, addOneButton>();
        EXPECT_TRUE(shows("Number Owned:    3"));
        EXPECT_TRUE(shows(std::to_string(price * 2)));
        tap<buyButton>();
        EXPECT_EQ(room(), "room_store1");
        EXPECT_TRUE(shows("5"));
        EXPECT_EQ(timesPlayed(snd_getItem), 1);

        restart();
        EXPECT_EQ(state().Stardust, price / 2);
        EXPECT_EQ(saved(key), 5);
        EXPECT_EQ(saved("tutorialstep"), 10000);
    }
};

TEST_F(Store, EachPowerIsSoldAtItsPrice) {
    buyTwo<storeAllColorButton>("allcolorpowerups", 50);
    buyTwo<storeBonusStarButton>("bonusstarpowerups", 50);
    buyTwo<storeExtraStarsButton>("extrastarspowerups", 50);
    buyTwo<storeFallenMoonButton>("fallenmoonpowerups", 100);
}

TEST_F(Store, AnOrderThatCannotBePaidIsRefused) {
    launchVeteran({{"stardust", 99}});
    follow<storeButton, storeFallenMoonButton, addOneButton>();
    EXPECT_EQ(count<bonusStarError>(), 0);
    const int writes = storage.writes;
    follow<buyButton>();
    EXPECT_EQ(the<bonusStarError>().position, the<buyButton>().position);
    EXPECT_EQ(storage.writes, writes);
    EXPECT_EQ(state().Stardust, 99);
    restart();
    EXPECT_EQ(state().Powerups[Power::FallenMoon], 0);
}

TEST_F(Store, AnOrderRunsFromOneToNinetyNineAndMaySpendTheLastStardust) {
    launchVeteran({{"stardust", 100000}});
    follow<storeButton, storeAllColorButton>();
    for (int i = 0; i < 105; ++i) tap<addOneButton>();
    EXPECT_TRUE(shows("4950"));
    for (int i = 0; i < 105; ++i) tap<subOneButton>();
    EXPECT_TRUE(shows("50"));

    launchVeteran({{"stardust", 100}});
    follow<storeButton, storeAllColorButton, addOneButton, buyButton>();
    EXPECT_EQ(saved("stardust"), 0);
}

TEST_F(Store, TheLessonCountsAPurchaseWhetherOrNotItsBoxIsStillOpen) {
    for (const bool closeTheBox : {true, false}) {
        launchVeteran({{"tutorialstep", 1511}, {"stardust", 50}});
        follow<storeButton, storeAllColorButton>();
        ASSERT_EQ(count<textBoxTutorial>(), 1);
        back();
        ASSERT_EQ(room(), "room_purchasePowerup");
        while (closeTheBox && state().TutorialStep == 1511) {
            waitFor<textBoxNextButton>();
            follow<textBoxNextButton>();
        }
        follow<buyButton>();
        EXPECT_EQ(saved("tutorialstep"), 1513);
        EXPECT_EQ(room(), "room_store1");
        EXPECT_EQ(count<textBoxTutorial>(), 1);
    }
}

TEST_F(Store, BackLeadsToTheTabAndThenToWhereTheStoreWasEntered) {
    launchVeteran({{"stardust", 1234}});
    const auto backTo = [&](std::string_view target) {
        EXPECT_TRUE(shows("1234")) << room();
        session->takeSounds();
        back();
        EXPECT_EQ(room(), target);
        EXPECT_EQ(timesPlayed(snd_buttonClick), 0);
    };
    follow<storeButton, stardustButton, stardust4Button>();
    backTo("room_store2");
    EXPECT_EQ(drawsOf(spr_stardustButton).front().placement.scale.x, 1.5);
    EXPECT_EQ(drawsOf(spr_upgradesButton).front().placement.scale.x, 1);
    EXPECT_TRUE(drawsOf(spr_stardustSparkles).empty());
    backTo("room_menu");

    follow<playButton, stardustTappable, upgradesButton, storeBonusStarButton>();
    backTo("room_store1");
    EXPECT_FALSE(drawsOf(spr_stardustSparkles).empty());
    backTo("room_map");
}

TEST_F(Store, TheTestButtonDoesNothing) {
    launchVeteran();
    follow<storeButton, stardustButton>();
    EXPECT_EQ(count<storeTestButton>(), 0);
    session->takeSounds();
    const int writes = storage.writes;
    tap(game().create<storeTestButton>({500, 440}));
    EXPECT_EQ(room(), "room_store2");
    EXPECT_EQ(storage.writes, writes);
    EXPECT_THAT(session->takeSounds(), testing::IsEmpty());
}

TEST_F(Store, EveryPowersDescriptionFitsItsPanel) {
    launchVeteran();
    state().Powerups.fill(1);
    follow<playButton, planet1, nextButton>();
    // The panel's inner line.
    const Rect inside = Rect{-82, -236, 82, 136}.moved(the<powerupDescriptionBox>().position);
    auto power = allPowers.begin();
    for (ChooseButton& button : game().all<ChooseButton>()) {
        tap(button);
        expectWithin(infoOf(*power++).description, inside);
    }
    EXPECT_EQ(power, allPowers.end());
}

} // namespace
} // namespace game
