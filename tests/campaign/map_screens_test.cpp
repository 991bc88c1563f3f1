/*
 * Walks through the screens before a night, from the sector map by way of a planet's briefing to
 * the selection of powers, and checks what they show, store and accept. Most tests write the state
 * first and then open the room or tap through to it. Layout checks measure the drawn text in its
 * real font against the pictures and controls around it. The power tests enter through the map and
 * planet 1, so that cancelling has a briefing to go back to.
 */
#include "campaign/briefing.h"
#include "campaign/map_test.h"
#include "campaign/power_selection.h"
#include "campaign/score_bar.h"
#include "state/planets.h"
#include "support/baked_frame.h"
#include "tutorial/lesson_box.h"
#include "tutorial/replay.h"
#include "tutorial/tips.h"
#include "ui/marks.h"

namespace game {
namespace {

using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;
using testing::StartsWith;

using SectorMap = MapTest;

TEST_F(SectorMap, TheBadgeSetsTheObjectiveOfItsRank) {
    struct Case {
        int rank;
        int score;
        int timer;
        int frame;
    };
    // The score is 2000 plus 60 for each rank above the first, as at rank 7: 2000 + 6 * 60 = 2360.
    // Ranks 6, 15 and 19 ask 200 more, so rank 6 needs 2500 and rank 7 less again. The badge frame
    // is the rank less one and stops at 29.
    const Case cases[] = {{1, 2000, 60, 0},   {3, 2120, 60, 2},   {4, 2180, 61, 3},   {6, 2500, 62, 5},
                          {7, 2360, 62, 6},   {9, 2480, 63, 8},   {15, 3040, 65, 14}, {19, 3280, 67, 18},
                          {30, 3740, 71, 29}, {31, 3800, 72, 29}, {38, 4220, 74, 29}};
    launchVeteran();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.rank);
        state().Rank = each.rank;
        // The objective is worked out as the map opens, so the rank must be set before.
        open(room_map);
        EXPECT_EQ(state().ObjectiveScore, each.score);
        EXPECT_EQ(state().ObjectiveTimer, each.timer);
        EXPECT_EQ(drawsOf(spr_badge).front().frame, each.frame);
        EXPECT_THAT(texts(), Contains(std::to_string(each.rank)));
    }
}

TEST_F(SectorMap, EveryPlanetNameStandsOnOneLineInEverySlotClearOfTheOtherPlanetsAndTheControls) {
    launchVeteran();
    open(room_map);
    step();
    // Whatever of the globes and their icons is drawn belongs to a slot; a name may touch only its own.
    const auto slotOf = [](Vec2 at) {
        int nearest = 1;
        for (int slot = 2; slot <= planetSlots; ++slot) {
            if (distance(at, planetPlace(slot)) < distance(at, planetPlace(nearest))) nearest = slot;
        }
        return nearest;
    };
    for (const char* name : PlanetName) {
        for (const char* numeral : PlanetNumber) {
            // All planets get the same name, so one frame tests it in every slot, and the title of
            // planet 1 is enough to find all the labels below.
            for (PlanetRecord& planet : state().Planets) {
                planet.Name = name;
                planet.Number = numeral;
            }
            step();
            std::vector<std::pair<int, Rect>> pictures;
            for (const Sprite* picture : {&spr_planetBody, &spr_planetPop, &spr_planetDensity, &spr_bunkerStatus}) {
                for (const SpriteDraw& each : drawsOf(*picture)) {
                    pictures.emplace_back(slotOf(each.placement.position),
                                          picture->shape.placed(each.placement).bounds());
                }
            }
            std::vector<std::pair<int, Rect>> labels;
            for (const Draw& draw : session->app().draws()) {
                const auto* text = std::get_if<TextDraw>(&draw);
                if (!text || text->text != state().Planet(1).title()) continue;
                // A name is drawn about 75 below its planet, so it is moved back up before the
                // nearest slot is sought; otherwise it might be counted to a planet further down.
                const int slot = slotOf(text->at.moved(0, -75));
                SCOPED_TRACE(text->text + " in slot " + std::to_string(slot));
                const TextLayout layout = layOutInRealFont(*text);
                ASSERT_EQ(layout.lines.size(), 1U);
                const Rect label = layout.box;
                EXPECT_TRUE(Rect(0, 0, 800, 480).contains({label.left, label.top}) &&
                            Rect(0, 0, 800, 480).contains({label.right, label.bottom}));
                for (const auto& [owner, picture] : pictures) {
                    EXPECT_FALSE(owner != slot && label.overlaps(picture)) << "slot " << owner;
                }
                // Compares with the labels found so far only, which still covers each pair once.
                for (const auto& [owner, other] : labels) EXPECT_FALSE(label.overlaps(other)) << "slot " << owner;
                const int controls =
                    countOverlapping<menuButton, stardustTappable, badge, scoreBar, tutorialMap, tutorialReplayButton>(
                        label);
                EXPECT_EQ(controls, 0);
                labels.emplace_back(slot, label);
            }
            // Without this, names that were not drawn or not recognised would pass unchecked.
            ASSERT_EQ(labels.size(), planetSlots);
        }
    }
}

TEST_F(SectorMap, TheMenuButtonIsMarkedOnceTheDailyPrizeIsReady) {
    launchVeteran();
    // The prize is ready after 20 hours, which is 72000 seconds; the two cases lie a second to
    // either side.
    for (const auto& [secondsAgo, markers] : {std::pair{71999, 0}, {72001, 1}}) {
        state().LastDailyPrizeDate = game().now() - secondsAgo;
        open(room_map);
        EXPECT_EQ(count<newUnlock>(), markers);
    }
}

TEST_F(SectorMap, APlanetOpensItsBriefingAndCancelForgetsIt) {
    struct Case {
        int pop;
        int density;
        bool beaten;
        std::vector<std::string> lines;
    };
    // Difficulty follows the sum of population and density. The five cases run through the sums 0
    // to 4, from Hardest to Easiest, so 2 + 0 gives Average and 1 + 2 gives Easy.
    const Case cases[] = {
        {0, 0, false, {"Population: Low", "Star Density: Low", "Difficulty: Hardest", "Bunker: Active"}},
        {0, 1, true, {"Population: Low", "Star Density: Medium", "Difficulty: Hard", "Bunker: Destroyed"}},
        {2, 0, false, {"Population: High", "Star Density: Low", "Difficulty: Average"}},
        {1, 2, false, {"Population: Medium", "Star Density: High", "Difficulty: Easy"}},
        {2, 2, false, {"Difficulty: Easiest"}},
    };
    launchVeteran();
    open(room_map);
    for (int slot = 1; slot <= 5; ++slot) {
        const Case& each = cases[slot - 1];
        PlanetRecord& planet = state().Planet(slot);
        planet.Pop = each.pop;
        planet.Density = each.density;
        planet.BunkerBeaten = each.beaten;

        tap(planetPlace(slot));
        EXPECT_EQ(state().CurrentPlanet, slot);
        EXPECT_THAT(texts(), Contains(planet.Name + " " + planet.Number));
        EXPECT_THAT(texts(), IsSupersetOf(each.lines));
        tap<cancelButton>();
        ASSERT_EQ(room(), "room_map");
        // Slots count from 1, so 0 means that no planet is chosen.
        EXPECT_EQ(state().CurrentPlanet, 0);
        const PlanetRecord& left = state().Current;
        EXPECT_TRUE(left.Name.empty() && left.Number.empty() && left.SkyColor == 0 && left.GroundColorDay == 0);
        EXPECT_TRUE(!left.BunkerBeaten && !left.Collectible);
        // What the picture and the stat lines read stays until another planet is chosen.
        EXPECT_EQ(left.DetailSprite, planet.DetailSprite);
        EXPECT_EQ(left.Pop, each.pop);
        EXPECT_EQ(left.Density, each.density);
    }
}

class PowerSelection : public GameTest {
protected:
    void enter(const Keys& keys) {
        launchVeteran(keys);
        open(room_map);
        tap<planet1>();
        tap<nextButton>();
        // Drops the clicks made on the way here, which would otherwise be counted in the tests.
        session->takeSounds();
    }

    void enterTheLesson(const Keys& stocks) {
        enter(stocks);
        state().TutorialStep = 1603;
    }
};

TEST_F(PowerSelection, ADescriptionIsSetAsATitleOverEvenProse) {
    launchVeteran();
    // A description shows only for a power that can be armed, so each one needs stock.
    state().Powerups.fill(1);
    open(room_powerupSelect);
    step();
    for (ChooseButton& button : game().all<ChooseButton>()) {
        tap(button);
        for (const Draw& draw : session->app().draws()) {
            const auto* text = std::get_if<TextDraw>(&draw);
            if (!text || text->text.find("##") == std::string::npos) continue;
            const TextLayout layout = layOutInRealFont(*text);
            std::string title;
            for (const TextLine& line : layout.lines) {
                // A title may wrap over several lines, so its bold lines are joined with the
                // spaces that the breaks took.
                if (line.font == &font_largerBold) title += (title.empty() ? "" : " ") + line.text;
            }
            // The raw text starts with a space and ends the title with " ##". For " COHESION ##"
            // the mark is found at 9, so eight characters from position 1 give "COHESION".
            EXPECT_EQ(title, text->text.substr(1, text->text.find(" #") - 1));
            for (const TextLine& line : layout.lines) {
                EXPECT_FALSE(line.text.find("  ") != std::string::npos || line.text.starts_with(' ')) << line.text;
            }
        }
    }
}

TEST_F(PowerSelection, ATapArmsAPowerInStockAndAnotherTakesItBack) {
    enter({{"allcolorpowerups", 2}, {"fallenmoonpowerups", 1}});
    // None in stock, so the tap neither arms nor clicks.
    tap<bonusStarPowerChooseButton>();
    EXPECT_FALSE(state().anyArmed());
    EXPECT_EQ(timesPlayed(snd_buttonClick), 0);

    tap<allColorPowerChooseButton>();
    EXPECT_THAT(texts(), Contains(StartsWith(" COHESION ##")));
    tap<fallenMoonPowerChooseButton>();
    EXPECT_THAT(texts(), Contains(StartsWith(" MOONFALL ##")));
    EXPECT_EQ(the<fallenMoonPowerChooseButton>().frame, 2);

    tap<fallenMoonPowerChooseButton>();
    EXPECT_EQ(the<fallenMoonPowerChooseButton>().frame, 1);
    // The first power is still armed, but its description does not come back. Descriptions are
    // recognised by their leading space.
    EXPECT_THAT(texts(), Not(Contains(StartsWith(" "))));
    EXPECT_EQ(timesPlayed(snd_buttonClick), 3);

    tap<startButton>();
    EXPECT_EQ(room(), "room_game");
    EXPECT_TRUE(state().Armed[Power::AllColor]);
    EXPECT_FALSE(state().Armed[Power::FallenMoon]);
    // Starting the night arms the power without taking it from the stock yet.
    EXPECT_EQ(state().Powerups[Power::AllColor], 2);
}

TEST_F(PowerSelection, CancelDisarmsEverythingAndKeepsThePlanet) {
    enterTheLesson({{"bonusstarpowerups", 1}, {"extrastarspowerups", 1}});
    tap<bonusStarPowerChooseButton>();
    tap<extraStarsPowerChooseButton>();
    tap<cancelButton>();
    EXPECT_EQ(room(), "room_briefing");
    EXPECT_FALSE(state().anyArmed());
    // Goes back from 1603, so the lesson can lead the player here again.
    EXPECT_EQ(state().TutorialStep, 1601);
    EXPECT_THAT(texts(), Contains(state().Planet(1).title()));
}

TEST_F(PowerSelection, MaxSpeedIsSavedAtOnceAndNeedsStardustToGoOn) {
    enter({{"maxspeed", 1}});
    // It starts switched on. Without stardust the first tap turns it off and the second cannot
    // turn it on; with one stardust it goes on, and then off again.
    for (const auto& [stardust, on] : {std::pair{0, 0}, {0, 0}, {1, 1}, {1, 0}}) {
        state().Stardust = stardust;
        tap<maxSpeedButton>();
        EXPECT_EQ(saved("maxspeed"), on);
        EXPECT_EQ(drawsOf(spr_maxSpeedButton).at(0).frame, on);
    }
}

TEST_F(PowerSelection, MaxSpeedTakesATapWhereItShowsBesideEachLessonBox) {
    for (const int lesson : {1101, 1601, 1602}) {
        SCOPED_TRACE(lesson);
        // Lesson 1602 cannot be entered directly here: the game starts at 1601 and the loop below
        // taps on to it.
        enter({{"tutorialstep", std::min(lesson, 1601)}, {"rank", 3}, {"stardust", 93}, {"allcolorpowerups", 1}});
        stepUntil([&] {
            if (state().TutorialStep < lesson && count<textBoxNextButton>() > 0) tap<textBoxNextButton>();
            return state().TutorialStep == lesson && count<textBoxNextButton>() > 0;
        });

        // The box's frame ends a little short of the box's own picture, left of the switch.
        const Vec2 beside{686, 210};
        const Vec2 onTheFrame{670, 210};
        const SpriteDraw box = drawsOf(spr_textBoxBig).at(0);
        // Both points lie on the switch, and only the second is under the box. This makes sure
        // that the taps below tell the two apart.
        ASSERT_TRUE(the<maxSpeedButton>().covers(beside) && the<maxSpeedButton>().covers(onTheFrame));
        ASSERT_LT(coverAt(box, beside), 0.5);
        ASSERT_GT(coverAt(box, onTheFrame), 0.5);

        // The box takes this tap, though the switch lies beneath it.
        tap(onTheFrame);
        EXPECT_FALSE(state().MaxSpeed);
        tap(beside);
        EXPECT_TRUE(state().MaxSpeed);
        EXPECT_EQ(saved("maxspeed"), 1);
        // Tapping the switch must not close the box or move the lesson on.
        EXPECT_EQ(count<textBoxTutorial>(), 1);
    }
}

TEST_F(PowerSelection, TheLessonInsistsOnAnArmedPowerAndMarksThoseInStock) {
    enterTheLesson({{"bonusstarpowerups", 1}, {"extrastarspowerups", 1}});
    tap<startButton>();
    ASSERT_EQ(room(), "room_powerupSelect");

    tap<bonusStarPowerChooseButton>();
    // The second tap disarms the power again, so nothing is armed and both powers in stock are
    // marked.
    tap<bonusStarPowerChooseButton>();
    EXPECT_EQ(count<tutorialHighlight>(), 2);
    tap<extraStarsPowerChooseButton>();
    EXPECT_EQ(count<tutorialHighlight>(), 0);
    tap<startButton>();
    EXPECT_EQ(room(), "room_game");
}

TEST_F(PowerSelection, TheLessonLetsANightStartWhenThereIsNothingToArmAndEndsWithItsScore) {
    enterTheLesson({});
    tap<startButton>();
    ASSERT_EQ(room(), "room_game");
    // Both values are read from the save, so the lesson's end and the night's score must have been
    // stored and not just reached.
    EXPECT_TRUE(PlainBot(*session).playUntil(
        [this] { return saved("tutorialstep") == 10000 && saved("totalscore") > 0; }, seconds(1800)));
}

} // namespace
} // namespace game
