/*
 * Sets the brightness, either by flipping it in the options or by taking that of the tapped
 * sample, which then starts the tutorial. Both change the shared state first and save from it.
 */
#include "frontend/options.h"

namespace game {

void brightButton::onTap() {
    state().Bright = !state().Bright;
    profile().save(state().Bright);
    showSetting();
}

void BrightnessSample::onTap() {
    state().Bright = lit;
    profile().save(state().Bright);
    state().TutorialStep = tutorialStep::awakening;
    game().goTo(room_tutorialBlack);
}

void brightChooseDim::onDraw(Canvas& canvas) {
    // Only this one of the two samples draws the captions, so they appear once.
    BrightnessSample::onDraw(canvas);
    canvas.text("Choose which image looks like night but you can still see detail:", {400, 100}, centred());
    canvas.text("(Brightness can be changed in Options)", {400, 400}, centred());
}

} // namespace game
