#pragma once

#include "ui/button.h"

namespace game {

/// Opens over the frozen battle when the objective is missed: start over, pay to go on, or buy stardust.
class failureBox : public Actor {
public:
    static constexpr Vec2 place{400, 270};

    failureBox() : Actor(spr_failureBox, layer::window) { opaque = true; }

private:
    void onCreate() override;
    void onDraw(Canvas& canvas) override;
    void addButtons();

    Alarm buttons{this, [this] { addButtons(); }};
};

class failurePortrait : public Actor {
public:
    failurePortrait() : Actor(spr_failurePortrait, layer::windowControl) {
        frameSpeed = 0.2;
        brightPass = 0.2;
    }
};

/// Buys another minute.
class lossContinueButton : public Button {
public:
    lossContinueButton() : Button(spr_lossContinueButton, layer::windowControl, Locked::takesPress) {}

private:
    void onCreate() override;
    void onTap() override;
};

} // namespace game
