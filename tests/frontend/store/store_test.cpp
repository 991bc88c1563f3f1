/*
 * Plays through the store screens as a player would: a scripted session launches with chosen saved
 * values, follows buttons from screen to screen, then checks the room reached, what is drawn, the
 * sounds played and what was written to storage. The store tests cover prices, refused orders,
 * quantity limits, the purchase lesson, the back route and the tabs. A second fixture measures the
 * drawn numbers, laid out in the real font, against the boxes and badge that hold them. The last
 * test needs no session and checks how long counts are shortened for display.
 */
#include "campaign/briefing.h"
#include "campaign/map_controls.h"
#include "campaign/planets.h"
#include "campaign/power_selection.h"
#include "frontend/front_end_test.h"
#include "frontend/menu.h"
#include "frontend/store/checkout.h"
#include "frontend/store/tabs.h"
#include "support/baked_frame.h"
#include "tutorial/lesson_box.h"
#include "ui/controls.h"
#include "ui/marks.h"

namespace game {
namespace {

class Store : public FrontEndTest {
protected:
    /// With money for two and a half, plus stops at two.
    template <class Offer> void buyTwo(const std::string& key, int price) {
        SCOPED_TRACE(key);
        launchVeteran({{"stardust", price * 2.5}, {key, 3}});
        // Minus at a quantity of one must leave it at one. At a price of 50 the balance is 125, so
        // the first plus reaches 2 for 100, and the second is refused because 3 would cost 150.
        follow<storeButton, Offer, subOneButton, addOneButton, addOneButton>();
        EXPECT_TRUE(shows("Number#Owned:"));
        EXPECT_TRUE(shows("3"));
        EXPECT_TRUE(shows(std::to_string(price * 2)));
        tap<buyButton>();
        EXPECT_EQ(room(), "room_store1");
        EXPECT_TRUE(shows("5"));
        EXPECT_EQ(timesPlayed(snd_getItem), 1);

        // Restarting before the checks means they read what was stored, not what was still in
        // memory. At a price of 50, 125 less 100 leaves 25, which is price / 2, and the stock goes
        // from 3 to 5.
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

// One stardust short of a single item at 100. The quantity still starts at one, so it is the buy
// tap that has to turn the order down.
TEST_F(Store, AnOrderThatCannotBePaidIsRefused) {
    launchVeteran({{"stardust", 99}});
    follow<storeButton, storeFallenMoonButton, addOneButton>();
    EXPECT_EQ(count<bonusStarError>(), 0);
    // The write count is taken just before buying, so an equal count afterwards proves that the
    // refused order saved nothing. The error has to be absent before the tap and appear on the buy
    // button after it.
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
    // The balance would pay for 2000 items at 50, so money is not what stops plus here. 105 taps
    // from one would reach 106, but the quantity holds at 99, and 99 * 50 = 4950.
    for (int i = 0; i < 105; ++i) tap<addOneButton>();
    EXPECT_TRUE(shows("4950"));
    for (int i = 0; i < 105; ++i) tap<subOneButton>();
    EXPECT_TRUE(shows("50"));

    // Two items at 50 cost exactly the 100 held, so the check for enough money has to accept
    // equality and leave zero.
    launchVeteran({{"stardust", 100}});
    follow<storeButton, storeAllColorButton, addOneButton, buyButton>();
    EXPECT_EQ(saved("stardust"), 0);
}

TEST_F(Store, TheLessonCountsAPurchaseWhetherOrNotItsBoxIsStillOpen) {
    // Both passes must end at step 1513. The first taps through the box until the step leaves 1511
    // and then buys; the second skips the loop and buys while the box is still open.
    for (const bool closeTheBox : {true, false}) {
        launchVeteran({{"tutorialstep", 1511}, {"stardust", 50}});
        follow<storeButton, storeAllColorButton>();
        ASSERT_EQ(count<textBoxTutorial>(), 1);
        // Back must not leave the purchase screen while the lesson is open, so the room stays the
        // same.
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

TEST_F(Store, PlusMinusAndBuyTakeATapWhereTheyShowBesideTheLessonBox) {
    launchVeteran({{"tutorialstep", 1511}, {"stardust", 1000}});
    follow<storeButton, storeAllColorButton>();
    waitFor<textBoxNextButton>();
    const SpriteDraw box = drawsOf(spr_textBoxShort).at(0);
    // A reference to the live display, so each later check reads the current quantity. It is last
    // read before the buy tap, which leaves this screen.
    const subtotalDisplay& quantity = the<subtotalDisplay>();

    // The box stands over the top of plus; what shows below its border takes a tap, and only that.
    const Vec2 underTheBox{340, 310};
    ASSERT_GT(coverAt(box, underTheBox), 0.5);
    tap(underTheBox);
    EXPECT_EQ(quantity.Subtotal, 1);
    // Nine taps, one for each y from 320 to 328, raise the quantity from 1 to 10. Each point is
    // first shown to be clear of the box and on the button, so a failure tells a shifted layout
    // from a lost tap.
    for (int y = 320; y <= 328; ++y) {
        const Vec2 belowTheBox{340.0, 1.0 * y};
        ASSERT_LT(coverAt(box, belowTheBox), 0.5) << y;
        ASSERT_TRUE(the<addOneButton>().covers(belowTheBox)) << y;
        tap(belowTheBox);
    }
    EXPECT_EQ(quantity.Subtotal, 10);
    tap<subOneButton>();
    EXPECT_EQ(quantity.Subtotal, 9);
    // Nine items at 50 cost 450, which leaves 550 of the 1000.
    tap<buyButton>();
    EXPECT_EQ(saved("allcolorpowerups"), 9);
    EXPECT_EQ(saved("stardust"), 550);
}

TEST_F(Store, BackLeadsToTheTabAndThenToWhereTheStoreWasEntered) {
    launchVeteran({{"stardust", 1234}});
    const auto backTo = [&](std::string_view target) {
        EXPECT_TRUE(shows("1234")) << room();
        // Drops the sounds of the taps that led here, so that the zero count of clicks below
        // speaks for the back step alone.
        session->takeSounds();
        back();
        EXPECT_EQ(room(), target);
        EXPECT_EQ(timesPlayed(snd_buttonClick), 0);
    };
    follow<storeButton, stardustButton, stardust4Button>();
    backTo("room_store2");
    // The open tab is drawn at one and a half times its size and the other at its own. The
    // sparkles belong to the stardust tab only while it is shut, so they are missing here and
    // present after the second route.
    EXPECT_EQ(drawsOf(spr_stardustButton).front().placement.scale.x, 1.5);
    EXPECT_EQ(drawsOf(spr_upgradesButton).front().placement.scale.x, 1);
    EXPECT_TRUE(drawsOf(spr_stardustSparkles).empty());
    backTo("room_menu");

    // The same store entered from the map instead of the menu: the last step back has to return to
    // the map, so the way in must be remembered.
    follow<playButton, stardustTappable, upgradesButton, storeBonusStarButton>();
    backTo("room_store1");
    EXPECT_FALSE(drawsOf(spr_stardustSparkles).empty());
    backTo("room_map");
}

TEST_F(Store, SwitchingTabsMovesNeitherTheirFacingEdgesNorTheirFeetAndTheSparklesHugTheirTab) {
    const auto drawn = [this](const Sprite& sprite) {
        const std::vector<SpriteDraw> draws = drawsOf(sprite);
        // The lambda returns a value, so it cannot use a fatal assertion, which needs a void
        // function. Throwing fails the test and keeps front() off an empty list.
        if (draws.empty()) throw std::runtime_error(std::string(sprite.name) + " is not drawn");
        const Placement& placed = draws.front().placement;
        const Rect area = sprite.area();
        // The sprite's area is relative to its origin, so it is scaled first and then moved to the
        // drawn position. Moving first would scale the position too.
        return Rect{area.left * placed.scale.x, area.top * placed.scale.y, area.right * placed.scale.x,
                    area.bottom * placed.scale.y}
            .moved(placed.position);
    };
    launchVeteran();
    follow<storeButton>();
    const Rect upgradesOpen = drawn(spr_upgradesButton);
    const Rect stardustShut = drawn(spr_stardustButton);
    // Has to be measured before switching, because the sparkles are not drawn once the stardust
    // tab is open.
    const Rect sparkles = drawn(spr_stardustSparkles);
    follow<stardustButton>();
    const Rect upgradesShut = drawn(spr_upgradesButton);
    const Rect stardustOpen = drawn(spr_stardustButton);

    EXPECT_DOUBLE_EQ(upgradesOpen.right, upgradesShut.right);
    EXPECT_DOUBLE_EQ(stardustOpen.left, stardustShut.left);
    EXPECT_LT(upgradesOpen.right, stardustOpen.left);
    // The upgrades tab as first drawn is the baseline for the feet; the other three measurements
    // must share its bottom edge. Growing by half therefore goes upwards, and the next check keeps
    // the enlarged tabs below the top of the screen.
    for (const Rect& tab : {upgradesShut, stardustOpen, stardustShut})
        EXPECT_DOUBLE_EQ(tab.bottom, upgradesOpen.bottom);
    for (const Rect& tab : {upgradesOpen, stardustOpen}) EXPECT_GE(tab.top, 0);

    const double reach = 12;
    const Rect around{stardustShut.left - reach, stardustShut.top - reach, stardustShut.right + reach,
                      stardustShut.bottom + reach};
    EXPECT_TRUE(around.contains({sparkles.left, sparkles.top}) && around.contains({sparkles.right, sparkles.bottom}));
}

TEST_F(Store, TheTestButtonDoesNothing) {
    launchVeteran();
    follow<storeButton, stardustButton>();
    EXPECT_EQ(count<storeTestButton>(), 0);
    session->takeSounds();
    const int writes = storage.writes;
    // The room does not hold this button, so one is created by hand to have something to tap.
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
    // Walks the powers in step with the buttons, which relies on both being in the same order.
    // Ending exactly at the end of the list shows that there was one button for each power.
    auto power = allPowers.begin();
    for (ChooseButton& button : game().all<ChooseButton>()) {
        tap(button);
        expectWithin(infoOf(*power++).description, inside);
    }
    EXPECT_EQ(power, allPowers.end());
}

class CountBoxes : public FrontEndTest {
protected:
    /// Each count box of the screen holds one text, centred on it and narrow enough for its well, and no other text
    /// runs into it.
    void expectEachCountInItsBox() {
        const std::vector<SpriteDraw> boxes = drawsOf(spr_powerupCountBox);
        ASSERT_FALSE(boxes.empty()) << room();
        for (const SpriteDraw& box : boxes) {
            const Vec2 centre = box.placement.position;
            const Vec2 scale = box.placement.scale;
            const Rect outline = Rect{-14 * scale.x, -10 * scale.y, 14 * scale.x, 10 * scale.y}.moved(centre);
            // Inside the brass rim, clear of its rounded ends.
            const double well = 24 * scale.x;
            int within = 0;
            for (const Draw& draw : session->app().draws()) {
                const auto* text = std::get_if<TextDraw>(&draw);
                if (!text) continue;
                const Rect drawn = layOutInRealFont(*text).box;
                if (!drawn.overlaps(outline)) continue;
                // Counts each text that touches the outline, so a neighbour's text straying in
                // raises the total to two, and a box without its number leaves zero.
                ++within;
                EXPECT_LE(distance(drawn.centre(), centre), 1.5 * scale.y) << '"' << text->text << "\" in " << room();
                EXPECT_LE(drawn.width(), well) << '"' << text->text << "\" in " << room();
            }
            EXPECT_EQ(within, 1) << "at " << centre.x << ", " << centre.y << " in " << room();
        }
    }
};

TEST_F(CountBoxes, EveryStockThatCanBeHadFitsEveryBoxThatShowsIt) {
    // Stardust has no limit, so neither has a stock: the profile keeps up to a quadrillion, and play adds to that.
    std::vector<Count> stocks{0};
    // Each length of number is tried in three shapes: for ten = 1000 they are 1000, 8888 and 1999.
    // The last step leaves eights at nineteen digits, still below the signed 64-bit limit.
    for (Count ten = 1, eights = 8; ten <= 100'000'000'000'000'000; ten *= 10, eights = eights * 10 + 8) {
        stocks.insert(stocks.end(), {ten, eights, ten * 2 - 1});
    }
    launchVeteran();
    for (const Count stock : stocks) {
        SCOPED_TRACE(stock);
        state().Powerups.fill(stock);
        state().Stardust = 0;
        open(room_store1);
        step();
        expectEachCountInItsBox();
        tap<storeFallenMoonButton>();
        step();
        expectEachCountInItsBox();
        open(room_powerupSelect);
        step();
        expectEachCountInItsBox();
    }
}

TEST_F(CountBoxes, EveryBalanceFitsTheBadgeThatShowsIt) {
    launchVeteran();
    for (Count balance = 1; balance <= 100'000'000'000'000'000; balance *= 10) {
        for (const Count stardust : {balance, balance * 9 - 1}) {
            SCOPED_TRACE(stardust);
            state().Stardust = stardust;
            for (const platform::Room* screen : {&room_store1, &room_store2, &room_powerupSelect}) {
                open(*screen);
                step();
                // The badge's number is recognised by being drawn at exactly the display's
                // position. The count of matches below keeps the test from passing when nothing
                // was found there.
                const Vec2 at = the<storeStardustDisplay>().position;
                int shown = 0;
                for (const Draw& draw : session->app().draws()) {
                    const auto* text = std::get_if<TextDraw>(&draw);
                    if (!text || text->at != at) continue;
                    ++shown;
                    // Copying the draw and changing only its words keeps the font and scale, so
                    // the limit is the width of six nines as this same badge would draw them.
                    TextDraw widest = *text;
                    widest.text = "999999";
                    EXPECT_LE(layOutInRealFont(*text).box.width(), layOutInRealFont(widest).box.width())
                        << '"' << text->text << "\" in " << room();
                }
                EXPECT_EQ(shown, 1) << room();
            }
        }
    }
}

// Figures are cut, not rounded, so 999999 gives 999K and never claims more than is held. A tenth
// appears only after a single leading figure and only when it is not zero: 1999999 gives 1.9M,
// 1099999 gives 1M and 45600000 gives 45M.
TEST(ShortCount, ShowsFourFiguresInFullAndCutsTheRestToThreeWithTheirUnit) {
    const std::pair<Count, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1234, "1234"},
        {9999, "9999"},
        {10000, "10K"},
        {12345, "12K"},
        {123456, "123K"},
        {999999, "999K"},
        {1'000'000, "1M"},
        {1'099'999, "1M"},
        {1'999'999, "1.9M"},
        {45'600'000, "45M"},
        {7'250'000'000, "7.2B"},
        {999'999'999'999, "999B"},
        {1'000'000'000'000, "1T"},
        {1'000'000'000'000'000, "1Q"},
        {999'999'999'999'999'999, "999Q"},
    };
    for (const auto& [count, shown] : cases) EXPECT_EQ(shortCount(count), shown) << count;
    // The second argument raises the number of figures shown in full from four to six; a seventh
    // figure brings the unit back.
    EXPECT_EQ(shortCount(999'999, 6), "999999");
    EXPECT_EQ(shortCount(1'234'567, 6), "1.2M");
}

} // namespace
} // namespace game
