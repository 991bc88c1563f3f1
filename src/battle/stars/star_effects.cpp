/*
 * Starts the sounds, drift and timers of a star's effects as they are created, and deals
 * fallMask's blow to aircraft.
 */
#include "battle/stars/star_effects.h"

#include "battle/targets/aircraft.h"

namespace game {

void starCharge::onCreate() {
    velocity.x = state().GroundSpeed / 3;
    play(snd_starCharging, 5);
}

fallMask::fallMask(double heading) {
    mask = &spr_fallMask;
    angle = heading;
}

void fallMask::onCreate() {
    // The mask is armed at 12 and gone at 15, which leaves a few frames to strike.
    strike.start(12);
    lifetime.start(15);
}

void fallMask::onCollisions() {
    if (DestroyAircraft) forEachTouching<aircraft>([](aircraft& target) { target.destroy(); });
}

void explosion::onCreate() {
    Scrolling::onCreate();
    play(snd_explosion, 5);
}

} // namespace game
