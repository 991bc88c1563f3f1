/*
 * Sets up the armed powers and runs their buttons. Meters advance as they are drawn, so a button
 * has to draw its meter once a frame to keep pace with the matching alarm. STARBOLT is split in
 * two: powerSpawnControl's alarm adds the star and aims the button, whose own meter throws the
 * bolt a few draws later. COHESION recolours the stars at once and leaves a cohesionShift on each
 * to show it.
 */
#include "battle/powers/power_controls.h"

#include "battle/hud/bonus_star.h"
#include "battle/powers/bolt.h"
#include "battle/powers/moonfall.h"
#include "battle/stars/sky.h"
#include "state/scripts.h"
#include "ui/marks.h"

namespace game {
namespace {

constexpr int rechargeTime = seconds(10);

/// Moves a meter on by a frame, a full turn in a hair over the recharge time, and draws it over its button.
void runMeter(Canvas& canvas, const Actor& button, double& cooldown, const Sprite& fill = spr_cooldownFill) {
    // 300 frames bring an empty meter to 0.9999, and the next one takes it past 1.
    if (!button.state().GamePaused) cooldown += 0.003333;
    const Vec2 centre = button.position;
    draw_rectangle_cd_tex(canvas, centre.moved(-25, -25), centre.moved(25, 25), cooldown, fill);
}

} // namespace

void powerSpawnControl::onCreate() {
    const PerPower<bool>& armed = state().Armed;
    // consumePowers charges MOONFALL by this flag, so one left set would charge a night that
    // called no moon.
    state().FallenMoonUsed = false;
    if (armed[Power::AllColor]) create<allColorPowerButton>({168, 424});
    if (armed[Power::FallenMoon]) create<fallenMoonButton>({96, 424});
    if (armed[Power::BonusStar]) tell(&bonusStar::makeDouble);
    if (armed[Power::ExtraStars]) {
        starbolt.repeat(rechargeTime);
        create<extraStarsButton>({240, 424});
    }
}

void powerSpawnControl::addExtraStar() {
    constexpr Vec2 offScreen{1500, 100};
    star* extra = addStarToSky(*this);
    if (extra) extra->flashIn(3);
    // With no room for a star the bolt goes far off to the right, and the meter still restarts in
    // step with the alarm.
    tell(&extraStarsButton::aimAt, extra ? extra->position : offScreen);
}

allColorPowerButton::allColorPowerButton() : Tappable(spr_allColorPowerButton, layer::control) {
    frame = 1;
    clicks = false;
}

void allColorPowerButton::onTap() {
    recharge.start(rechargeTime);
    frame = 0;
    const StarColour colour = randomStarColour(random());
    for (star& each : all<star>()) {
        // A falling star reports to the launcher of its present colour, so recolouring a tapped
        // one would lower another launcher's count.
        if (!each.untapped()) continue;
        // Taken before recolour, which points the star at a new sprite; the reference stays with
        // the old picture.
        const Sprite& was = *each.sprite;
        each.recolour(colour);
        create<cohesionShift>(each.position, each, was);
    }
    play(snd_allColor, 8);
}

void allColorPowerButton::becomeReady() {
    frame = 1;
    Cooldown = 0;
    ShowingFlash = true;
}

void allColorPowerButton::onDraw(Canvas& canvas) {
    Tappable::onDraw(canvas);
    if (recharge.running()) runMeter(canvas, *this, Cooldown, spr_allColorCooldownFill);
    if (ShowingFlash) drawReadyFlash(canvas);
}

void allColorPowerButton::drawReadyFlash(Canvas& canvas) {
    canvas.sprite(spr_cooldownFlash, position, {.alpha = FlashAlpha});
    if (held) return;
    // The first flash climbs from 0.5 to 1 before it fades; later ones start at 1 and fade almost
    // at once.
    FlashAlpha += FlashGoingUp ? 0.1 : -0.1;
    if (atLeast(FlashAlpha, 1)) FlashGoingUp = false;
    if (atMost(FlashAlpha, 0)) {
        ShowingFlash = false;
        FlashGoingUp = true;
        FlashAlpha = 1;
    }
}

cohesionShift::cohesionShift(star& target, const Sprite& was)
    : pausable(spr_cohesionShift, layer::flash), target(target), was(was), tint(infoOf(target.colour()).bonusTint) {}

void cohesionShift::onStep() {
    if (const star* shifted = target.get()) position = shifted->position;
    if (++age == lifetime) destroy();
}

void cohesionShift::onDraw(Canvas& canvas) {
    // At age 5 of 15 the old picture is 1.2 times its size, at an alpha of 0.44.
    const double progress = static_cast<double>(age) / lifetime;
    const double swell = 1 + 0.6 * progress;
    canvas.sprite(
        was, position,
        {.scale = {swell, swell}, .alpha = (1 - progress) * (1 - progress), .glow = bright(0.4 * (1 - progress))});
    canvas.sprite(spr_cohesionShift, position,
                  {.frame = progress * spr_cohesionShift.frames, .tint = tint, .glow = bright(0.5)});
}

void extraStarsButton::aimAt(Vec2 point) {
    // Three draws take this to 0.999999; the fourth passes 1 and throws. Setting it outright also
    // wipes out any drift between meter and alarm.
    Cooldown = 0.99;
    target = point;
}

void extraStarsButton::onDraw(Canvas& canvas) {
    Actor::onDraw(canvas);
    runMeter(canvas, *this, Cooldown);
    if (Cooldown <= 1) return;
    Cooldown = 0;
    throwBolt(*this, target);
    play(snd_starbolt, 8, 0.25);
}

fallenMoonButton::fallenMoonButton() : Tappable(spr_fallenMoonPowerButton, layer::control) {
    frame = 1;
    clicks = false;
}

void fallenMoonButton::onTap() {
    create<fallenMoon>({120, -550});
    state().FallenMoonUsed = true;
    destroy();
}

void fallenMoonButton::onDraw(Canvas& canvas) {
    Tappable::onDraw(canvas);
    drawCount(canvas, 1, position.moved(20, 13));
}

} // namespace game
