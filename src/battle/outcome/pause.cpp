/*
 * Freezes and thaws the battle and leads the player out of it. Tap and back key share toggle(),
 * and the quit button opens a question whose no returns to the menu with the battle still frozen.
 */
#include "battle/outcome/pause.h"

#include "battle/outcome/veil.h"
#include "battle/pausable.h"
#include "battle/reset.h"
#include "ui/controls.h"

namespace game {

// toggle() has already flipped the state, so the test below sees the new one. Thawing restarts the
// sounds inside toggle().
void pause::onTap() {
    toggle();
    if (state().GamePaused) {
        create<pauseMenuBox>(pauseMenuBox::place);
        if (state().SoundOn) audio().pauseAll();
    }
    play(snd_pause);
}

void pause::onBack() {
    // Active is off while the quit question is open, so the back key cannot thaw the battle behind
    // it.
    if (!Active || !enabled()) return;
    toggle();
    if (state().GamePaused) create<quitButton>({144, 350});
}

void pause::toggle() {
    const bool pausing = !state().GamePaused;
    setBattlePaused(*this, pausing);
    frame = pausing ? 1 : 0;
    if (pausing) {
        // The dials stay clear, for the hub is the way back.
        veilNight(*this, layer::pauseVeil);
        return;
    }
    destroyAll<pauseMenuBox, quitButton>();
    liftVeil(*this);
    if (state().SoundOn) audio().resumeAll();
}

void pauseMenuBox::onCreate() {
    attach<soundButton>(position.moved(0, -80));
    attach<quitButton>(position.moved(0, 120));
}

void quitButton::onTap() {
    create<quitConfirmBox>(screenCentre);
    destroyAll<pauseMenuBox, quitButton>();
}

void quitConfirmBox::onCreate() {
    attach<reallyQuitButton>(position.moved(-70, 45), spr_yesButton);
    attach<cancelInGame>(position.moved(70, 45));
    setActive<pause>(false);
}

void quitConfirmBox::onDraw(Canvas& canvas) {
    Actor::onDraw(canvas);
    canvas.text("Do you really want to quit?", position.moved(0, -45), centred());
}

void reallyQuitButton::onTap() { quitBattle(game()); }

void cancelInGame::onTap() {
    setActive<pause>(true);
    destroyAll<quitConfirmBox>();
    // The full menu returns even if the back key had shown only the quit button.
    create<pauseMenuBox>(pauseMenuBox::place);
}

} // namespace game
