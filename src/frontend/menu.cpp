/*
 * Leads from the menu to the other rooms. The play and collection buttons read TutorialStep twice,
 * at creation to decide whether they are grey and at the tap to choose the room. Options and store
 * note the menu as the room the player came from before they leave it.
 */
#include "frontend/menu.h"

#include "ui/marks.h"

namespace game {

void playButton::onCreate() {
    // These lessons go on behind another button.
    const int step = state().TutorialStep;
    setGreyed(step == tutorialStep::collection || step == tutorialStep::goToStore || step == tutorialStep::powerBought);
    game().postScore(game().settings.highestRankLeaderboard, state().Rank);
}

void playButton::onTap() {
    const int step = state().TutorialStep;
    // The black room takes the steps below firstStar - 1. That step itself leads to the map, as do
    // map and later ones; those from firstStar up to map lead to the tutorial room.
    if (step < tutorialStep::firstStar - 1) return game().goTo(room_tutorialBlack);
    if (step < tutorialStep::firstStar || step >= tutorialStep::map) return game().goTo(room_map);
    state().GroundSpeed = 0;
    game().goTo(room_tutorial);
}

void collectionButton::onCreate() {
    setGreyed(state().TutorialStep < tutorialStep::collection);
    if (profile().collection().anyNew()) create<newUnlock>(position.moved(-120, -30));
}

void collectionButton::onTap() {
    game().goTo(state().TutorialStep == tutorialStep::collection ? room_tutorialBlack : room_collection);
}

void leaderboardButton::onTap() {
    if (!device().signedIn()) device().signIn();
    if (device().isPhone() && device().leaderboardsAvailable()) device().showLeaderboards();
}

void optionsButton::onTap() {
    state().PrevRoom = &room_menu;
    game().goTo(room_options);
}

void storeButton::onTap() {
    state().PrevRoomToStore = &room_menu;
    game().goTo(room_store1);
}

} // namespace game
