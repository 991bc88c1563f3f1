/*
 * Plays at random: each act() makes one roll that picks a tap, a drag, the back key, an answer or
 * a wait, and touches get their places from somewhere().
 */
#include "bots/monkey.h"

#include "battle/stars/star.h"
#include "ui/button.h"

namespace game {

void Monkey::act() {
    const int roll = random.whole(0, 99);
    if (roll < 65) {
        session.tap(somewhere());
    } else if (roll < 77) {
        session.send(Input::press(somewhere()));
        for (int moves = random.whole(0, 6); moves > 0; --moves) session.send(Input::move(somewhere()));
        session.send(Input::release(somewhere()));
    } else if (roll < 81) {
        session.send(Input::back());
    } else if (roll < 84 && session.device().dialog()) {
        session.answer(random.oneIn(2));
    } else {
        // Rolls of 81 to 83 also end here when no dialog is open to answer.
        session.step(random.whole(1, 20));
    }
}

Vec2 Monkey::somewhere() {
    std::vector<Vec2> targets;
    const auto aimAt = [&targets](auto instances) {
        for (const Instance& each : instances) targets.push_back(each.box().centre());
    };
    aimAt(session.game().all<Button>());
    aimAt(session.game().all<Tappable<pausable>>());
    aimAt(session.game().all<star>());
    // With nothing to aim at, each touch falls back to a random point, which may lie up to 10
    // beyond an edge.
    if (!targets.empty() && random.oneIn(2)) return random.pick(targets);
    return {1.0 * random.whole(-10, screenWidth + 10), 1.0 * random.whole(-10, screenHeight + 10)};
}

} // namespace game
