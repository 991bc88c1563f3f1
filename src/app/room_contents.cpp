/*
 * Decides what each room holds when it starts. The entry point finds the room in a table and calls
 * that room's function, which places its instances one by one in the game it is given. Shared
 * parts build on each other: a plain screen has a backdrop and the menus' sound controller, a
 * store screen adds the back button and the balance, and a store tab adds the header and the tab
 * buttons. Packs of kinds are placed from left to right, so their order in a list is as binding as
 * the order of the lines.
 */
#include "app/room_contents.h"

#include "battle/director.h"
#include "battle/hud/score.h"
#include "battle/landscape/dawn.h"
#include "battle/landscape/ground.h"
#include "battle/outcome/doubling.h"
#include "battle/outcome/pause.h"
#include "battle/powers/power_controls.h"
#include "battle/sound_controller.h"
#include "battle/targets/unlock_control.h"
#include "campaign/briefing.h"
#include "campaign/map_controls.h"
#include "campaign/planets.h"
#include "campaign/power_selection.h"
#include "campaign/score_bar.h"
#include "campaign/sector_advance.h"
#include "frontend/collection/album.h"
#include "frontend/daily_prize.h"
#include "frontend/menu.h"
#include "frontend/options.h"
#include "frontend/prompts.h"
#include "frontend/reminders.h"
#include "frontend/store/checkout.h"
#include "frontend/store/mini_store.h"
#include "state/config.h"
#include "story/story.h"
#include "tutorial/dispatcher.h"
#include "tutorial/field.h"
#include "tutorial/field_kinds.h"
#include "tutorial/replay.h"
#include "tutorial/tips.h"
#include "ui/controls.h"

namespace game {
namespace {

// Places that several rooms share.
constexpr Vec2 nowhere;
// The two bottom corners hold the buttons that leave a screen or go on, so these stay put from the
// briefing to the power selection.
constexpr Vec2 bottomLeft{90, 448};
constexpr Vec2 bottomRight{700, 444};
constexpr Vec2 helpPlace{186, 448};
constexpr Vec2 replayPlace{290, 448};
constexpr Vec2 balancePlace{750, 40};
// The battle and the lesson field both use these two, so the landscape does not shift between
// them.
constexpr Vec2 skyPlace{0, 240};
constexpr Vec2 hillsPlace{0, 150};

/// For the kinds that have no place on the screen.
template <class... Kinds> void placeUnseen(Game& room) { (room.place<Kinds>(nowhere), ...); }

/// Places kinds in a row or a column, `step` apart.
template <class... Kinds> void placeInLine(Game& room, Vec2 at, Vec2 step) {
    ((room.place<Kinds>(at), at += step), ...);
}

/// What every screen outside the battles and the lessons begins with.
void screen(Game& room, const Sprite& backdrop = spr_spaceBackground) {
    room.place<scenery>(nowhere, backdrop);
    placeUnseen<soundControllerMenu>(room);
}

void storeScreen(Game& room) {
    screen(room);
    room.place<backButton>(bottomLeft);
    room.place<storeStardustDisplay>(balancePlace);
}

// The tab buttons land at x = 363 and x = 407, both at y = 77.
void storeTab(Game& room) {
    storeScreen(room);
    room.place<header>({400, 40});
    // Their facing edges and their feet, on the header's rule.
    placeInLine<upgradesButton, stardustButton>(room, {363, 77}, {44, 0});
    placeUnseen<tutorialControl>(room);
}

// Builds its backdrop by hand instead of calling `screen`, so no soundControllerMenu exists in
// this room.
void start(Game& room) {
    room.place<scenery>(nowhere, spr_menuBackground);
    room.place<scenery>({400, 150}, spr_logo);
    room.place<config>(nowhere, room);
}

void menu(Game& room) {
    screen(room, spr_menuBackground);
    room.place<scenery>({265, 100}, spr_logo);
    room.place<playButton>({650, 170});
    // The step of 62 puts these at y = 250, 312, 374 and 436.
    placeInLine<collectionButton, storeButton, leaderboardButton, optionsButton>(room, {650, 250}, {0, 62});
    room.place<dailyPrize>({85, 400});
    placeUnseen<pushPlayAgain, push_controller, tutorialControl>(room);
}

void options(Game& room) {
    screen(room);
    room.place<scenery>({400, 220}, spr_optionsPanel, layer::panel);
    // The second button lands at y = 305.
    placeInLine<brightButton, soundButton>(room, {400, 195}, {0, 110});
    room.place<backButton>(bottomLeft);
}

void brightChoose(Game& room) {
    screen(room);
    // The choices land at x = 235 and x = 565, equally far from x = 400.
    placeInLine<brightChooseDim, brightChooseBright>(room, {235, 250}, {330, 0});
}

void collection(Game& room) {
    screen(room);
    room.place<scenery>(nowhere, spr_collectionHeader, layer::panel);
    room.place<collectionProgress>({700, 28});
    placeUnseen<scrollControl>(room);
    room.place<menuButton>(bottomLeft);
    room.place<tutorialCollectionReplayButton>(replayPlace);
    room.place<tutorialCollection>(helpPlace);
}

void upgradesTab(Game& room) {
    storeTab(room);
    // Four rows, at y = 138, 218, 298 and 378.
    placeInLine<storeAllColorButton, storeBonusStarButton, storeExtraStarsButton, storeFallenMoonButton>(
        room, {110, 138}, {0, 80});
}

void stardustTab(Game& room) {
    storeTab(room);
    // Four columns, at x = 112, 304, 496 and 688, centred as a group on x = 400.
    placeInLine<stardust1Button, stardust2Button, stardust3Button, stardust4Button>(room, {112, 245}, {192, 0});
}

void purchasePowerup(Game& room) {
    storeScreen(room);
    room.place<storeDetails>({110, 142});
    room.place<storeNumberOwned>({600, 126});
    // The subtotal sits between its two buttons: x = 160, 250 and 340.
    placeInLine<subOneButton, subtotalDisplay, addOneButton>(room, {160, 310}, {90, 0});
    room.place<buyButton>({660, 430});
    placeUnseen<tutorialControl>(room);
}

void purchaseCash(Game& room) {
    storeScreen(room);
    room.place<storeCashDetails>({240, 225});
    // The same place as in purchasePowerup, so a change to one calls for the same change to the
    // other.
    room.place<buyButton>({660, 430});
}

// The way out is the back button that storeScreen places.
void thankYou(Game& room) {
    storeScreen(room);
    room.place<thankYouText>({400, 95});
    room.place<thankYouPack>({400, 285});
}

// The order matters: the warp must have begun before the story looks for it, and the help button must open
// its slides after the score bar has locked the map.
void map(Game& room) {
    screen(room, spr_mapBackground);
    // The planets are five separate types, so each is placed by name, with its number given to
    // `planetPlace`.
    room.place<planet1>(planetPlace(1));
    room.place<planet2>(planetPlace(2));
    room.place<planet3>(planetPlace(3));
    room.place<planet4>(planetPlace(4));
    room.place<planet5>(planetPlace(5));
    placeUnseen<planetFadeControl>(room);
    room.place<badge>({730, 415});
    room.place<menuButton>(bottomLeft);
    room.place<stardustTappable>({715, 32});
    // The map sets its balance lower than `balancePlace`, in line with the tappable stardust to
    // its left.
    room.place<storeStardustDisplay>({751, 32});
    room.place<tutorialReplayButton>(replayPlace);
    room.place<nextSectorButton>({520, 436});
    room.place<scoreBar>({400, 40});
    room.place<tutorialMap>(helpPlace);
    // These come after all that can be seen on the map, and storyControl comes first among them.
    placeUnseen<storyControl, tutorialControl, ratingControl>(room);
}

void briefing(Game& room) {
    screen(room);
    room.place<scenery>(nowhere, spr_briefingConsole, layer::panel);
    room.place<planetCurrent>({590, 180});
    room.place<planetStats>({80, 110});
    room.place<cancelButton>(bottomLeft);
    room.place<nextButton>(bottomRight);
    placeUnseen<tutorialControl>(room);
}

void powerupSelect(Game& room) {
    screen(room);
    room.place<powerupBox>({200, 208});
    // The rows are 80 apart, as in the store's upgrades tab, and end at y = 346.
    placeInLine<allColorPowerChooseButton, bonusStarPowerChooseButton, extraStarsPowerChooseButton,
                fallenMoonPowerChooseButton>(room, {77, 106}, {0, 80});
    room.place<powerupDescriptionBox>({492, 258});
    room.place<maxSpeedButton>({692, 208});
    room.place<cancelButton>(bottomLeft);
    room.place<startButton>(bottomRight);
    placeUnseen<tutorialControl>(room);
}

// The clock ticks before the director speeds it up, and the bonus star exists before the powers are set up.
void battle(Game& room) {
    room.place<background>(skyPlace);
    room.place<hills>(hillsPlace);
    // The timer, its circle and the pause control share one centre, so they have to move together.
    room.place<timerControl>(dialCentre);
    room.place<timerControlCircle>(dialCentre);
    room.place<pause>(dialCentre);
    room.place<bonusStar>(BonusSlot::place);
    room.place<scoreFlash>({700, 436});
    // The bar and its flash share a place, so a change to one must be made to both.
    room.place<objectiveScoreBar>({700, 462});
    room.place<scoreBarFlash>({700, 462});
    room.place<score>({612, 426});
    room.place<nearDawnFlash>(screenCentre);
    placeUnseen<starLauncherRed, starLauncherYellow, starLauncherGreen, starLauncherBlue, starLauncherPurple>(room);
    // The order within this list counts too: spawnControl is placed before powerSpawnControl, and
    // both follow the timer and the bonus star.
    placeUnseen<spawnControl, powerSpawnControl, dawn, soundController, unlockControl, miniStoreControl>(room);
    placeUnseen<nightfall>(room);
}

// Calls no `screen`, so this room, like the cabin below, has no soundControllerMenu.
void doubling(Game& room) {
    room.place<scenery>(nowhere, spr_spaceBackground);
    room.place<scoreDoubled>({400, 200});
}

void cabin(Game& room) {
    room.place<scenery>(nowhere, spr_cabinBackground);
    placeUnseen<tutorialControl>(room);
}

void lessonField(Game& room) {
    room.place<backgroundTutorial>(skyPlace);
    room.place<hillsTutorial>(hillsPlace);
    // Red and yellow use the battle's own launchers, green and blue have kinds of their own for
    // the lessons, and there is no purple.
    placeUnseen<starLauncherRed, starLauncherYellow, tutorialStarLauncherGreen, tutorialStarLauncherBlue>(room);
    placeUnseen<tutorialControl, tutorialSpawnControl>(room);
}

// A room is known by its address, so the pointer must be to the room object itself; a copy would
// not match.
struct Contents {
    const Room* room;
    void (*place)(Game&);
};

// A new room needs a row here, or it opens with nothing in it.
constexpr Contents contents[] = {
    {&room_start, start},
    {&room_menu, menu},
    {&room_options, options},
    {&room_brightChoose, brightChoose},
    {&room_collection, collection},
    {&room_store1, upgradesTab},
    {&room_store2, stardustTab},
    {&room_purchasePowerup, purchasePowerup},
    {&room_purchaseCash, purchaseCash},
    {&room_thankYou, thankYou},
    {&room_map, map},
    {&room_briefing, briefing},
    {&room_powerupSelect, powerupSelect},
    {&room_game, battle},
    {&room_double, doubling},
    {&room_tutorialBlack, cabin},
    {&room_tutorial, lessonField},
};

} // namespace

// A room without a row is left empty and no error is raised. The search does not stop at a match,
// so a room listed twice would be furnished twice.
void furnishRoom(Game& game, const Room& room) {
    for (const Contents& entry : contents) {
        if (entry.room == &room) entry.place(game);
    }
}

} // namespace game
