#pragma once

#include "ui/button.h"

namespace game {

/// The chosen planet, under its name.
class planetCurrent : public Actor {
    void onDraw(Canvas& canvas) override;
};

class planetStats : public Actor {
    void onDraw(Canvas& canvas) override;
};

class nextButton : public Button {
public:
    nextButton() : Button(spr_nextButton, layer::control) {}

private:
    void onTap() override { game().goTo(room_powerupSelect); }
};

/// One screen back, from the briefing or from the power selection, undoing the choice made there.
class cancelButton : public Button {
public:
    cancelButton() : Button(spr_backButton, layer::control) {}

private:
    void onTap() override;
};

} // namespace game
