/*
 * Locks the screen under a question, adds the answers after a short wait and unlocks it when the
 * prompt closes. The prompts themselves supply the deeds, and the base's template wraps each so
 * that it also starts the closing.
 */
#include "frontend/prompts.h"

namespace game {

Prompt::Prompt(int pictureFrame, const char* firstLine, const char* secondLine)
    : Actor(spr_promptBox, layer::window), firstLine(firstLine), secondLine(secondLine) {
    frame = pictureFrame;
    opaque = true;
}

void Prompt::onCreate() {
    lockAll();
    opening.start(3);
}

void Prompt::close() {
    destroy();
    unlockAll();
}

void Prompt::onDraw(Canvas& canvas) {
    constexpr TextStyle style = topCentre().wrapped(400, 30);
    Actor::onDraw(canvas);
    canvas.text(firstLine, position.moved(0, -150), style);
    canvas.text(secondLine, position.moved(0, -120), style);
}

void textBoxRating::addControls() {
    // Copied into rate and into the buttons' actions, because those run after this method has
    // returned.
    const auto noteDate = [this] {
        state().LastRatingDate = game().now();
        profile().save(state().LastRatingDate);
    };
    const auto rate = [this, noteDate] {
        noteDate();
        if (device().platform() == PlatformType::android) device().openAddress(game().settings.ratingAddress);
    };
    // The qualifier is needed, since this class's own addControls hides the template of the same
    // name.
    Prompt::addControls<rateBoxRate, rateBoxLater, rateBoxNeverAgain>(spr_rateButton, rate, noteDate);
}

void boxSignIn::addControls() {
    const auto signIn = [this] {
        if (!device().signedIn()) device().signIn();
    };
    Prompt::addControls<signInButton, signInLaterButton, signInNeverAgain>(spr_signInButton, signIn, [] {});
}

} // namespace game
