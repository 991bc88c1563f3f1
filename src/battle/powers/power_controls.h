#pragma once

#include "battle/pausable.h"
#include "battle/stars/star.h"
#include "ui/button.h"

namespace game {

/// Sets up the armed powers, and brings STARBOLT's star every ten seconds.
class powerSpawnControl : public pausable {
    void onCreate() override;
    void addExtraStar();

    Alarm starbolt{this, [this] { addExtraStar(); }};
};

/// COHESION: turns every untapped star to one colour, then recharges.
class allColorPowerButton : public Tappable<pausable> {
public:
    allColorPowerButton();

private:
    bool enabled() const override { return !recharge.running(); }
    void onTap() override;
    void onDraw(Canvas& canvas) override;
    void becomeReady();
    void drawReadyFlash(Canvas& canvas);

    double Cooldown = 0;
    bool ShowingFlash = false;
    bool FlashGoingUp = true;
    double FlashAlpha = 0.5;
    Alarm recharge{this, [this] { becomeReady(); }};
};

/// Shows COHESION at work on one star: its old colour swells and fades off it, and a ring of the new one runs out.
class cohesionShift : public pausable {
public:
    cohesionShift(star& target, const Sprite& was);

private:
    static constexpr int lifetime = 15;

    void onStep() override;
    void onDraw(Canvas& canvas) override;

    Handle<star> target;
    const Sprite& was;
    Colour tint;
    int age = 0;
};

/// STARBOLT's meter. Each time it comes full circle it throws a bolt at the new star.
class extraStarsButton : public Actor {
public:
    extraStarsButton() : Actor(spr_extraStarsPowerButton, layer::control) {}

    /// The bolt follows three frames later.
    void aimAt(Vec2 point);

private:
    void onDraw(Canvas& canvas) override;

    double Cooldown = 0;
    Vec2 target;
};

/// MOONFALL: good for one moon.
class fallenMoonButton : public Tappable<pausable> {
public:
    fallenMoonButton();

private:
    void onTap() override;
    void onDraw(Canvas& canvas) override;
};

} // namespace game
