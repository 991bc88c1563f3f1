/*
 * Moves a burst's star: it brakes along its heading, then drops while fading out.
 */
#include "ui/rainbow_burst.h"

namespace game {

rainbowStar::rainbowStar(double heading, double speed, double size)
    : Actor(spr_rainbowStar, layer::confetti), heading(heading), speed(speed) {
    velocity = polar(speed, heading);
    scale = {size, size};
    frameSpeed = 0.6;
    brightPass = 0.2;
}

void rainbowStar::onCreate() { frame = random().whole(0, 4); }

void rainbowStar::onStep() {
    if (Falling) {
        velocity.y = 5;
        return fadeAway(0.05);
    }
    // From 15, the speed is 0.6 after 24 steps and about 0 after the 25th, which starts the fall.
    speed -= 0.6;
    velocity = polar(speed, heading);
    Falling = atMost(speed, 0.5);
    if (Falling) velocity.x = 0;
}

} // namespace game
