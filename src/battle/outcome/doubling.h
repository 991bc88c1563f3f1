#pragma once

#include "ui/button.h"

namespace game {

/// Offers to double the final score for stardust.
class doubleScoreBox : public Button {
public:
    doubleScoreBox();

private:
    void onCreate() override;
    void onTap() override;
    void onDraw(Canvas& canvas) override;
};

/// Celebrates the doubled score with fireworks, until a tap ends the battle.
class scoreDoubled : public Button {
public:
    scoreDoubled() : Button(spr_scoreDoubled, layer::window) {}

private:
    void onCreate() override;
    void onTap() override;
    void onDraw(Canvas& canvas) override;
    void setOffFirework();

    Alarm nextFirework{this, [this] { setOffFirework(); }};
};

} // namespace game
