#pragma once

#include "ui/button.h"

namespace game {

class brightButton : public Button {
public:
    brightButton() : Button(spr_brightButton, layer::control, Locked::works) { brightPass = 1; }

private:
    void onCreate() override { showSetting(); }
    void onTap() override;
    void showSetting() { frame = state().Bright ? 1 : 0; }
};

/// One of two copies of a night scene. A tap picks its brightness and starts the tutorial.
/// No screen leads to their room.
class BrightnessSample : public Button {
protected:
    explicit BrightnessSample(bool lit) : Button(spr_brightChoose, layer::control, Locked::works), lit(lit) {}

    void onDraw(Canvas& canvas) override { canvas.sprite(*sprite, face(), look(lit ? 1 : 0)); }

private:
    void onTap() override;

    bool lit;
};

class brightChooseDim : public BrightnessSample {
public:
    brightChooseDim() : BrightnessSample(false) {}

private:
    void onDraw(Canvas& canvas) override;
};

class brightChooseBright : public BrightnessSample {
public:
    brightChooseBright() : BrightnessSample(true) {}
};

} // namespace game
