/*
 * Ends the night and brings in the day. Each drawn frame the dawn sets the time modifier, and once
 * the timer has run out it stops the scene and creates a white fade. At full white the fade tells
 * the dawn to draw the day sky and removes the night's dials, then thins out and leaves a box in
 * its place. GameOver keeps the ending from running twice.
 */
#include "battle/landscape/dawn.h"

#include "battle/combos/combo_effect.h"
#include "battle/combos/lightning.h"
#include "battle/combos/orbs.h"
#include "battle/hud/bonus_star.h"
#include "battle/hud/night_clock.h"
#include "battle/hud/score.h"
#include "battle/landscape/distance.h"
#include "battle/outcome/pause.h"
#include "battle/outcome/tally.h"
#include "battle/powers/moonfall.h"
#include "battle/powers/power_controls.h"
#include "battle/sound_controller.h"
#include "battle/stars/star.h"
#include "battle/stars/star_effects.h"
#include "battle/targets/aircraft.h"
#include "battle/targets/city_light.h"
#include "battle/targets/unlock_control.h"

namespace game {

void dawn::onDraw(Canvas& canvas) {
    const Globals& night = state();
    // The height follows the timer, 900 at 30 units and 480 at 16, so the picture climbs as time
    // runs out and sinks again if time is won back.
    if (night.DawnTimer <= 30 && !DrawDaySky) canvas.sprite(spr_dawn, {400, 30 * night.DawnTimer}, {.alpha = 0.5});

    chooseTimerModifier();
    if (atMost(night.DawnTimer, 0) && !night.GameOver && !night.GamePaused) endNight();

    if (DrawDaySky) {
        canvas.sprite(spr_dawn, {400, 480}, {.frame = 1, .tint = night.Current.SkyColor});
        canvas.sprite(spr_sun, {660, 100});
    }
}

// The score test comes last because it overrides both of the other values.
void dawn::chooseTimerModifier() const {
    Globals& night = state();
    night.TimerModifier = dawnIsImminent(night) ? night.ImminentDawnTimerModifier : night.PreDawnTimerModifier;
    if (night.Score > 40000) night.TimerModifier = 0.002; // No night lasts for ever.
}

void dawn::endNight() const {
    Globals& night = state();
    night.GameOver = true;
    night.BonusStarPrimed = false;
    if (night.BGM) audio().stop(*night.BGM);

    // Everything stops but the sky and the jets.
    const double skySpeed = night.GroundSpeed / 3;
    // The sky's speed is worked out before this call, while the old ground speed can still be
    // read.
    setGroundSpeed(*this, 0);
    for (background& sky : all<background>()) sky.velocity.x = skySpeed;
    for (chopper& hovering : all<chopper>()) hovering.velocity.x = 0;

    destroyAll<star, starCharge, ChainSegment, bonusArea>();
    destroyAll<Orb, comboGreenGas, comboBlueCrystal, comboPurpleSpark, comboPurplePoint>();
    destroyAll<powerSpawnControl, allColorPowerButton, extraStarsButton, fallenMoonButton, Moonfall>();

    create<dawnFade>(screenCentre);
    tell(&unlockControl::recordUnlocks);
}

void dawnFade::onDraw(Canvas& canvas) {
    Actor::onDraw(canvas);
    if (FadeIn) {
        alpha += 0.1;
        if (!atLeast(alpha, 1)) return;
        FadeIn = false;
        beginDay();
    }
    // Also reached in the frame that turned to day. The box is made once, in the step that ends
    // the fade.
    fadeAway(0.08);
    if (!alive()) create<preGameOverBox>({400, 200});
}

void dawnFade::beginDay() const {
    tell(&soundController::playDayMusic);
    tell(&dawn::showDaySky);
    destroyAll<cityLight, timerControl, timerControlCircle, score, pause, bonusStar, nearDawnFlash>();
}

// Alpha is 0.25 at 3 units left, 0.5 at 1 and 1 at 0. The clamp keeps a negative timer from
// pushing it past 1 or dividing by zero.
void nearDawnFlash::onDraw(Canvas& canvas) {
    const double left = state().DawnTimer;
    alpha = atMost(left, 3) ? 1 / (std::max(left, 0.0) + 1) : 0;
    Actor::onDraw(canvas);
    Actor::onDraw(canvas);
}

} // namespace game
