/*
 * Counts DawnTimer down and shows it on a dial. countDown lowers the timer, onDraw caps it and
 * turns it into the hand's angle, and onStep puts the glow on the tip by the angle last drawn.
 */
#include "battle/hud/night_clock.h"

#include "state/scripts.h"

namespace game {
namespace {

constexpr double longestNight = 110;

/// 0 for a full night, 270 at dawn.
double handAngle(const Globals& state) { return 270 - 270 * std::min(state.DawnTimer, longestNight) / DawnTime; }

} // namespace

void timerControl::onCreate() {
    attach<timerControlFrame>(position);
    glow = attach<sundialGlow>(position.moved(-40, 0));
    tick.repeat(3);
}

void timerControl::countDown() {
    Globals& night = state();
    if (atMost(night.DawnTimer, 0)) return;
    // At speed 1 a tick takes 0.1, at 1.4 it takes 0.5, while ActualPlayTime still gains 0.1.
    night.DawnTimer -= 0.1 + (night.GameSpeed - 1);
    night.ActualPlayTime += 0.1;
}

void timerControl::onStep() {
    Instance* tip = glow.get();
    if (!tip) return;
    tip->position = position - polar(40, angle);
    // Rises from 0 at 180 degrees to 1 at 270; 225 gives 0.5.
    if (angle > 180) tip->alpha = (angle - 180) / 90;
}

void timerControl::onDraw(Canvas& canvas) {
    state().DawnTimer = std::min(state().DawnTimer, longestNight);
    angle = handAngle(state());
    pausable::onDraw(canvas);
}

void timerControlCircle::onDraw(Canvas& canvas) {
    // From right to left, so that it sweeps counterclockwise with the hand.
    draw_rectangle_cd_tex(canvas, position.moved(53, -53), position.moved(-53, 53), (90 + handAngle(state())) / 360,
                          spr_sundialFill);
}

} // namespace game
