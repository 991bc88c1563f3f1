/*
 * Wears a bunker down by blows and by lingering gas, then pays out and records the win. Both
 * takeBlow and corrode end in loseHitPoint, where the fifth hit destroys it and so brings on
 * onWrecked.
 */
#include "battle/targets/bunker.h"

#include "battle/combos/combo_effect.h"

namespace game {

void bunker::takeBlow(Blow blow, bool& spent) {
    // Marks the effect as spent and learns whether it already was, in one step.
    if (std::exchange(spent, true)) return;
    loseHitPoint();
    if (blow == Blow::gas) corrosion.start(seconds(1));
}

void bunker::loseHitPoint() {
    create<bunkerHit>(position);
    if (--HP <= 0) destroy();
}

void bunker::corrode() {
    // A cloud is spent after its first touch, so this keeps it hurting: one that stays 2.5 seconds
    // costs three points, at 0, 1 and 2 seconds.
    const auto reaches = [this](const comboGreenGas& gas) { return gap(box(), gas.box()) <= 1; };
    if (std::ranges::none_of(all<comboGreenGas>(), reaches)) return;
    corrosion.start(seconds(1));
    loseHitPoint();
}

void bunker::onWrecked() {
    create<destroyBunker>(position);
    pay(*this, {.points = 1000, .weight = 300, .combo = true});
    // 0 means that no planet is chosen, so there is no record to mark.
    if (state().CurrentPlanet == 0) return;
    state().Planet(state().CurrentPlanet).BunkerBeaten = true;
    state().PlanetBunkerJustBeaten = true;
}

void bunker::onDraw(Canvas& canvas) {
    frame = state().GameOver ? 1 : 0;
    canvas.sprite(*sprite, position, look());
    canvas.sprite(*sprite, position, {.alpha = bright(), .additive = true});
}

void bunkerNotification::onStep() {
    const bunker* coming = first<bunker>();
    if (!coming || coming->position.x <= 825 || state().GameOver) destroy();
}

void bunkerHit::onCreate() {
    GroundEffect::onCreate();
    if (touches<comboGreenGas>()) play(snd_treeExplosion, 4);
}

} // namespace game
