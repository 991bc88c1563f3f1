/*
 * Runs the map's buttons and turns the rank into the night's objective, which badge writes to the
 * state on creation, not on drawing.
 */
#include "campaign/map_controls.h"

#include "ui/marks.h"

namespace game {

void menuButton::onCreate() {
    if (!game().in(room_map)) return;
    const bool prizeReady = game().now() - state().LastDailyPrizeDate >= dailyPrizeWait;
    if (prizeReady || profile().collection().anyNew()) create<newUnlock>(position.moved(-60, -30));
}

void menuButton::onTap() {
    if (state().TutorialStep == tutorialStep::goToMenu) state().TutorialStep = tutorialStep::collection;
    game().goTo(room_menu);
}

void menuButton::onBack() {
    // The back key does not come through a tap, so a button that is not Active has to be ruled out
    // here.
    if (Active) onTap();
}

void stardustTappable::onTap() {
    state().PrevRoomToStore = &room_map;
    game().goTo(room_store2);
}

void badge::onCreate() {
    const int rank = state().Rank;
    const bool hardSector = rank == 6 || rank == 15 || rank == 19;
    frame = std::min(rank, sprite->frames) - 1;
    // Rank 6 asks for 2000 + 300 + 200 = 2500, while rank 7 drops back to 2360.
    state().ObjectiveScore = 2000 + 60 * (rank - 1) + (hardSector ? 200 : 0);
    // Whole-number division adds 2 for every five ranks: rank 4 gives 61, rank 6 gives 62.
    state().ObjectiveTimer = 60 + (rank - 1) * 2 / 5;
}

void badge::onDraw(Canvas& canvas) {
    Actor::onDraw(canvas);
    canvas.text(std::to_string(state().Rank), position.moved(0, 3), centred());
}

} // namespace game
