/*
 * Shows points flying from a planet to the score bar and tells the bar when they land. The bunker
 * scene is a chain in which each actor creates the next: bunkerOnMap, destroyBunkerOnMap, then
 * scoreSparkleBunker, which triggers the bonus. Without a bar, sparkles simply vanish.
 */
#include "campaign/score_effects.h"

#include "campaign/map_controls.h"
#include "campaign/score_bar.h"
#include "ui/marks.h"

namespace game {
namespace {

constexpr int driftFrames = 10;

void chime(const Actor& sparkle) { sparkle.play(snd_sparkles, 9, 0.5); }

} // namespace

void Sparkle::onCreate() { velocity = {1.0 * random().whole(-2, 2), 1.0 * random().whole(-2, 2)}; }

void Sparkle::onStep() {
    auto* bar = first<scoreBar>();
    if (!bar) return destroy();

    if (++age % 2 == 0) glowFrame = random().whole(0, 1);
    if (age >= driftFrames) {
        // The pull adds to the velocity at each step, so a sparkle gathers speed and may fly past
        // the bar.
        velocity += polar(0.5, direction(position, bar->position.moved(0, style.aimBelowBar)));
        if ((age - driftFrames) % style.trailInterval == 0) create<scoreSparkleFading>(position, style.trail);
    }
    // A miss means nothing to a plain score sparkle, but the bunker sparkle carries the bonus and
    // has it paid from here.
    if (position.y <= 16) {
        destroy();
        overshoot(*bar);
    }
}

void Sparkle::onCollisions() {
    forEachTouching<scoreBar>([this](scoreBar& bar) {
        destroy();
        reach(bar);
    });
}

void Sparkle::onDraw(Canvas& canvas) {
    canvas.sprite(spr_sparkleGlow, position, {.frame = 1.0 * glowFrame});
    canvas.sprite(*sprite, position, {.frame = frame, .scale = {style.size, style.size}});
    canvas.sprite(*sprite, position, {.frame = frame, .alpha = bright(0.5), .additive = true});
}

void scoreSparkle::onCreate() {
    Sparkle::onCreate();
    // Sparkles leave in quick succession, so a chime already playing serves for the next one too.
    if (!audio().isPlaying(snd_sparkles)) chime(*this);
}

void scoreSparkle::reach(scoreBar& bar) { bar.sparkleArrived(); }

void scoreSparkleBunker::onCreate() {
    Sparkle::onCreate();
    chime(*this);
}

void scoreSparkleBunker::reach(scoreBar& bar) {
    bar.payBunkerBonus(position);
    // The bar silences this sound when the night's own points run out, so the bonus starts it
    // anew.
    play(snd_scoreCharging);
}

void scoreSparkleBunker::overshoot(scoreBar& bar) { bar.payBunkerBonusAtOnce(); }

void bunkerOnMap::onCreate() {
    create<badgeFlash>(position.moved(0, -25));
    checkMark.start(seconds(1));
    fuse.start(seconds(2));
}

void bunkerOnMap::tickOff() { attach<bigCheckMark>(position.moved(0, -25)); }

void bunkerOnMap::blowUp() {
    destroy();
    create<destroyBunkerOnMap>(position);
}

void destroyBunkerOnMap::onAnimationEnd() {
    create<scoreSparkleBunker>(position.moved(0, -25));
    destroy();
}

} // namespace game
