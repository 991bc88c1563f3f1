/*
 * Takes the moon through a fall, one bounce begun by strikeGround, and a roll that ends past
 * goneAt. Beams and sparks are timed from onCreate, while the points, the dawn time and the new
 * stars come at the impact. Sparks and dust look the moon up afresh each time, because it may be
 * gone before them.
 */
#include "battle/powers/moonfall.h"

#include "battle/powers/bolt.h"
#include "battle/stars/sky.h"
#include "battle/targets/destructible.h"

namespace game {
namespace {

constexpr double rollingHeight = 280;
constexpr double footHeight = 410;
constexpr double beamHeight = 150;
constexpr double goneAt = 1000;
constexpr int mostSparks = 9;
constexpr int moonPoints = 5000;
constexpr int moonWeight = 500;
constexpr int moonStars = 5;

} // namespace

void fallenMoon::onCreate() {
    velocity = {state().GroundSpeed, 10};
    create<moonBeam>({110, beamHeight}, false);
    addSmallBeam(180);
    secondBeam.start(10);
    thirdBeam.start(20);
    addSpark(50);
    // With the spark above, this starts three chains at 0, 3 and 6 frames. A spark lives 10 frames
    // and then asks for the next, so three rounds make nine.
    secondSpark.start(3);
    thirdSpark.start(6);
    // Runs from the start, but strikeGround overwrites the velocity, so the pushes that last are
    // those after the impact.
    push.repeat(10);
}

void fallenMoon::addSmallBeam(double x) const { create<moonBeam>({x, beamHeight}, true); }

void fallenMoon::addSpark() {
    if (Sparks < mostSparks) addSpark(random().whole(5, 250));
}

void fallenMoon::addSpark(double x) {
    ++Sparks;
    create<moonSpark>({x, 240});
}

void fallenMoon::onStep() {
    const bool down = position.y >= rollingHeight;
    if (!Bounced) {
        if (down) strikeGround();
    } else if (!Landed) {
        Landed = down;
        // From -5 the speed gains 1 a step, so the rise is spent after five steps.
        velocity.y = Landed ? 0 : velocity.y + 1;
        if (Landed) create<moonRolling>({position.x - 30, footHeight});
    }
    // Turns by the speed relative to the ground: a moon carried along at GroundSpeed does not
    // spin.
    angle -= velocity.x - state().GroundSpeed;
    if (position.x >= goneAt) destroy();
}

void fallenMoon::strikeGround() {
    Bounced = true;
    velocity = {0.5, -5};

    create<miniscoreMoon>(position, moonPoints);
    state().Score += moonPoints;
    state().DawnTimer += moonWeight * state().TimerModifier;
    create<moonImpact>({position.x, footHeight});

    for (int i = 0; i < moonStars; ++i) {
        if (star* shaken = addStarToSky(*this, {.clearance = 30, .tries = 50}))
            throwBolt(*shaken, position.moved(0, 100));
    }
    play(snd_starbolt, 8, 0.1);
    play(snd_moonfallExplosion, 9, 0.5);
}

void fallenMoon::onCollisions() {
    forEachTouching<destructible>([](destructible& target) { target.destroy(); });
}

void moonBeam::onCreate() {
    play(snd_moonfallShine, 8);
    play(snd_thunder, 8);
}

void moonBeam::onStep() {
    if (Dimming) return fadeAway(Small ? 0.08 : 0.05);
    // A small beam is full after 13 steps; a large one takes about 40 to reach 0.2 and 8 more to
    // reach 1.
    if (Small) alpha += 0.08;
    else alpha += atLeast(alpha, 0.2) ? 0.105 : 0.005; // A long gathering, then a rush.
    Dimming = atLeast(alpha, 1);
}

void moonSpark::onCreate() {
    frame = random().whole(0, 3);
    lifetime.start(10);
}

void moonSpark::passOn() {
    destroy();
    if (auto* moon = first<fallenMoon>()) moon->addSpark();
}

void moonRolling::onStep() {
    // When the moon is gone the dust, which trails it, keeps its last speed until it passes goneAt
    // too.
    if (const auto* moon = first<fallenMoon>()) velocity.x = moon->velocity.x;
    frameSpeed = std::max(0.0, 0.05 + velocity.x / 20);
    if (position.x >= goneAt) destroy();
}

} // namespace game
