#pragma once

#include "battle/stars/star_colour.h"
#include "battle/targets/destructible.h"

namespace game {

/// Where a combo star lands: pays for it, refills the bonus star, and a frame later lets its colour's effect loose.
class comboEffect : public Scrolling {
public:
    comboEffect(StarColour colour, int groundAngle)
        : Scrolling(spr_comboEffect, layer::flash), ComboType(colour), AngleMod(groundAngle) {}

private:
    void onCreate() override;
    void unleash();

    StarColour ComboType;
    int AngleMod;
    Alarm dispatch{this, [this] { unleash(); }};
};

/// Eats what it touches for eight seconds.
class comboGreenGas : public Harmful<Scrolling, Blow::gas> {
public:
    comboGreenGas() : Harmful(spr_comboGreenGas, layer::effect) { frameSpeed = 0.1; }

private:
    void onCreate() override;
    void onDraw(Canvas& canvas) override;

    int age = 0;
    Alarm lifetime{this, [this] { destroy(); }};
};

/// Erupts through what stands near, and shatters.
class comboBlueCrystal : public Harmful<OneShot<Scrolling>, Blow::combo> {
public:
    comboBlueCrystal() : Harmful(spr_comboBlueCrystal, layer::effect, 0.6) {}

private:
    void onCreate() override;
    void onAnimationEnd() override;
};

} // namespace game
