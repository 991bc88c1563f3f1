/*
 * Takes a firework from the ground to its burst and fades the burst out. onStep calls
 * considerLaunch until launch sets Launched, and from then on adds gravity. The flight ends in
 * burst, unpaid, or in onWrecked, paid, and either can create the explosion. That explosion harms
 * stars first, then blooms, sinks and fades.
 */
#include "battle/targets/firework.h"

#include "battle/stars/star.h"

namespace game {
namespace {

constexpr std::array fireworkTints{rgb(255, 0, 0), rgb(0, 228, 255), rgb(30, 255, 0), rgb(255, 150, 0),
                                   rgb(252, 255, 0)};
constexpr double firstHarmlessFrame = 4;
constexpr double firstEmberFrame = 6;

} // namespace

void fireworkBody::onStep() {
    if (Launched) velocity.y += 0.1;
    else considerLaunch();
}

void fireworkBody::considerLaunch() {
    // CountingDown is never cleared, so the fuse is lit once, and not before the body is on
    // screen.
    if (CountingDown || position.x >= screenWidth) return;
    CountingDown = true;
    // A higher GameSpeed shortens the wait: a draw of 4 gives 8 seconds at speed 1 and 4 seconds
    // at speed 2.
    fuse.start(seconds(random().whole(2, 5)) * (3 - state().GameSpeed));
}

void fireworkBody::launchAtRandom() {
    const int heading = random().whole(80, 100);
    launch(heading, random().whole(6, 7));
}

void fireworkBody::launch(double heading, double speed) {
    if (state().GameOver) return;
    Launched = true;
    velocity = polar(speed, heading);
    // The picture points straight up, so a heading of 90 needs no turn.
    angle = heading - 90;
    sprite = &spr_fireworkLaunched;
    frameSpeed = 0.7;
    play(snd_fireworkLaunch, 4);
    flight.start(seconds(2));
}

void fireworkBody::burst() {
    // Going by slipAway skips onWrecked, which would pay and create a second explosion.
    slipAway();
    create<fireworkExplosion>(position);
}

void fireworkBody::onWrecked() {
    if (Launched) create<fireworkExplosion>(position);
    pay(*this, {.points = 100, .weight = 100, .flash = false});
}

void fireworkBody::onDraw(Canvas& canvas) { canvas.sprite(*sprite, position, look(nightBright())); }

void fireworkExplosion::onCreate() {
    if (!game().in(room_double)) Scrolling::onCreate();
    Color = random().pick(fireworkTints);
    create<fireworkExplosionFlash>(position, Color);
    bloom.start(15);
    play(snd_firework, 6, 0.05);
}

void fireworkExplosion::onStep() {
    if (!Falling) return;
    ++position.y;
    fadeAway(0.03);
}

void fireworkExplosion::onCollisions() {
    // At 0.4 picture frames a step, frame 4 comes after ten steps, and stars are spared from then
    // on.
    if (atLeast(frame, firstHarmlessFrame)) return;
    forEachTouching<star>([](star& victim) {
        if (victim.untapped()) victim.destroy();
    });
}

// Loops the embers from frame 6 rather than from 0, which would make the explosion harmful again.
void fireworkExplosion::onAnimationEnd() { frame = firstEmberFrame; }

void fireworkExplosion::onDraw(Canvas& canvas) {
    canvas.sprite(*sprite, position, {.frame = frame, .tint = Color, .alpha = alpha, .glow = nightBright() * alpha});
}

} // namespace game
