/*
 * Queues tapped stars, makes combos as they arrive, and launches the queue when the charge window
 * closes. StarsFalling goes up in burst and down in starIsDown, and the last star down lets lines
 * be drawn again.
 */
#include "battle/stars/launcher.h"

namespace game {

void starLauncher::enqueue(star& tapped) {
    constexpr std::size_t comboSize = 3;
    StarPrepList.emplace_back(tapped);

    std::vector<star*> sameColour;
    for (const Handle<star>& handle : StarPrepList) {
        if (star* waiting = handle.get(); waiting && waiting->colour() == tapped.colour())
            sameColour.push_back(waiting);
    }

    const std::size_t count = sameColour.size();
    // The list already holds tapped, so its predecessor is at count - 2. A fourth star gets this
    // line and joins, but adds no new combo.
    if (count >= 2) tapped.lineUpWith(*sameColour[count - 2]);
    if (count == comboSize) {
        tapped.lineUpWith(*sameColour.front()); // Closes the triangle.
        ++state().Combos;
        state().ComboTypes.set(indexOf(tapped.colour()));
    }
    if (count >= comboSize) std::ranges::for_each(sameColour, &star::joinCombo);
}

void starLauncher::starIsDown() {
    if (--StarsFalling == 0) DrawLines = true;
}

void starLauncher::onStep() {
    if (!StarPrepList.empty() && !chargeWindow.running() && readyToCharge()) chargeWindow.start(seconds(3));
}

void starLauncher::burst() {
    int place = 0;
    // Vanished stars still take up a place, so the others keep their timing. Emptying the list
    // lets the next tap open a new window.
    for (const Handle<star>& handle : std::exchange(StarPrepList, {})) {
        if (star* waiting = handle.get()) {
            waiting->launch(place);
            ++StarsFalling;
        }
        ++place;
    }
}

} // namespace game
