#pragma once

#include "ui/button.h"

namespace game {

class powerupBox : public Actor {
public:
    powerupBox() : Actor(spr_powerupBox, layer::panel) { brightPass = 0.5; }
};

/// Describes the power armed last.
class powerupDescriptionBox : public Actor {
public:
    powerupDescriptionBox() : Actor(spr_powerupDescriptionBox, layer::panel) { brightPass = 0.5; }

    void describe(std::optional<Power> power) { Reason = power; }

private:
    void onDraw(Canvas& canvas) override;

    std::optional<Power> Reason;
};

/// Arms a power for the coming night, or takes it back. Nothing is spent until the night is over.
class ChooseButton : public Button {
public:
    /// Marks the button for the tutorial, if there is anything to arm.
    void highlight();

protected:
    explicit ChooseButton(Power power);

private:
    void onTap() override;
    void onDraw(Canvas& canvas) override;
    void arm(bool armed);
    Count stock() const { return state().Powerups[power]; }

    Power power;
};

template <Power which> class ChooseButtonFor : public ChooseButton {
public:
    ChooseButtonFor() : ChooseButton(which) {}
};

class allColorPowerChooseButton : public ChooseButtonFor<Power::AllColor> {};
class bonusStarPowerChooseButton : public ChooseButtonFor<Power::BonusStar> {};
class extraStarsPowerChooseButton : public ChooseButtonFor<Power::ExtraStars> {};
class fallenMoonPowerChooseButton : public ChooseButtonFor<Power::FallenMoon> {};

class maxSpeedButton : public Button {
public:
    maxSpeedButton() : Button(spr_maxSpeedButton, layer::control, Locked::works) { clicks = false; }

private:
    void onCreate() override;
    void onTap() override;
    void onDraw(Canvas& canvas) override;
};

class startButton : public Button {
public:
    startButton() : Button(spr_startButton, layer::control) {}

private:
    void onTap() override;
};

} // namespace game
