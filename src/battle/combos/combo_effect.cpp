/*
 * Plays out the landing of a combo star. The points are paid at once, and an alarm then releases
 * the colour's effect and removes the lander. Red and yellow throw orbs, green leaves a cloud that
 * lives on a timer, blue raises a crystal that ends with its animation, and purple hands over to
 * the lightning.
 */
#include "battle/combos/combo_effect.h"

#include "battle/combos/lightning.h"
#include "battle/combos/orbs.h"
#include "battle/hud/bonus_star.h"
#include "battle/sound_controller.h"

namespace game {
namespace {

constexpr Payout comboStarPayout{.points = 50, .weight = 50, .combo = true};
constexpr int gasLife = seconds(8);

template <class Orb> void throwOrbs(const Actor& by, Vec2 from, int count, int slowest, int lean) {
    for (int i = 0; i < count; ++i) {
        // Red passes 6 as its slowest, so its speeds lie between 6 and 8. Headings spread 40
        // degrees to either side of 90, plus the lean.
        const int speed = by.random().whole(slowest, slowest + 2);
        by.create<Orb>(from).velocity = polar(speed, by.random().whole(50, 130) + lean);
    }
}

} // namespace

void comboEffect::onCreate() {
    Scrolling::onCreate();
    pay(*this, comboStarPayout);
    state().ComboScore += comboStarPayout.points;
    tell(&bonusStar::refill);
    dispatch.start(1);
}

void comboEffect::unleash() {
    const Vec2 at = position.moved(0, -20);
    switch (ComboType) {
    case StarColour::red: throwOrbs<comboRedOrb>(*this, at, 5, 6, AngleMod); break;
    case StarColour::yellow: throwOrbs<comboYellowOrb>(*this, at, 3, 5, 0); break;
    case StarColour::green: create<comboGreenGas>(at); break;
    case StarColour::blue: create<comboBlueCrystal>(at); break;
    case StarColour::purple:
        create<comboPurpleController>(at);
        create<comboPurpleFlash>(at);
        break;
    }
    destroy();
}

void comboGreenGas::onCreate() {
    Scrolling::onCreate();
    lifetime.start(gasLife);
    tell(&soundController::playGreenGas);
}

// The cloud's picture is a loop, so its welling up and thinning out are done here.
void comboGreenGas::onDraw(Canvas& canvas) {
    if (!held) ++age;
    // Age 1 gives a scale of 0.4, and full size comes at age 7.
    const double grown = std::min(1.0, 0.3 + age / 10.0);
    // Over the last 15 frames this falls to 1/15 at age `gasLife`.
    const double left = std::min(1.0, (gasLife + 1 - age) / 15.0);
    canvas.sprite(*sprite, position, {.frame = frame, .scale = {grown, grown}, .alpha = std::min(grown, left)});
}

void comboBlueCrystal::onCreate() {
    Scrolling::onCreate();
    play(snd_blueShards, 5);
}

void comboBlueCrystal::onAnimationEnd() {
    play(snd_shardsBreaking, 5);
    destroy();
}

} // namespace game
