/*
 * Carries a thrown orb from launch to burst: gravity bends its path, and once it is armed, a touch
 * of terrain or of an aircraft that is itself Ready runs the colour's own burst and ends the orb.
 */
#include "battle/combos/orbs.h"

#include "battle/landscape/ground.h"
#include "battle/sound_controller.h"
#include "battle/targets/aircraft.h"

namespace game {

void Orb::onStep() {
    velocity.y += 0.1;
    // No upper limit is tested, since gravity brings an orb above the screen down again.
    if (position.x <= -30 || position.x >= 830 || position.y > 500) destroy();
}

void Orb::onCollisions() {
    if (!Ready) return;
    bool hit = touches<terrain>();
    forEachTouching<aircraft>([&](const aircraft& target) { hit |= target.Ready; });
    if (!hit) return;
    burst();
    destroy();
}

void comboRedOrb::onCreate() {
    Orb::onCreate();
    tell(&soundController::playRedOrbs);
}

void comboRedOrb::burst() {
    create<comboRedOrbExp>(position);
    play(snd_treeExplosion, 5, 1.5);
}

void comboYellowOrb::onCreate() {
    Orb::onCreate();
    tell(&soundController::playYellowOrbs);
}

void comboYellowOrb::burst() {
    create<comboYellowOrbExp>(position);
    play(snd_explosion, 5, 0.75);
}

} // namespace game
