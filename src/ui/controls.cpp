/*
 * Gives shared controls their behaviour: a confirming button that can release the lock, the sound
 * switch, the menu music, the stardust badge and a pointer marker.
 */
#include "ui/controls.h"

#include "ui/marks.h"

namespace game {
namespace {

void startMenuMusic(Audio& audio) { audio.loop(snd_BGMMenu, 10, 1); }

} // namespace

void okButton::onTap() {
    BoxButton::onTap();
    // The action has run with the lock still on; the unlocking waits for the alarm.
    if (unlocks) afterTap.start(1);
}

void okButton::unlockAndGo() {
    unlockAll();
    destroy();
}

void soundButton::onTap() {
    state().SoundOn = !state().SoundOn;
    profile().save(state().SoundOn);
    showSetting();

    if (!state().SoundOn) return audio().pauseAll();
    audio().resumeAll();
    // Music is not started on entering a menu with sound off, so resuming alone could leave it
    // silent.
    tell(&RoomMusic::startUnlessPlaying);
}

void soundControllerMenu::onCreate() {
    if (state().SoundOn && audio().gain(snd_BGMMenu) != 1) startMenuMusic(audio());
}

void soundControllerMenu::startUnlessPlaying() {
    if (!audio().isPlaying(snd_BGMMenu)) startMenuMusic(audio());
}

void storeStardustDisplay::onDraw(Canvas& canvas) {
    // Six figures fill the badge; a larger balance is shortened to fit it.
    constexpr int figuresInFull = 6;
    canvas.text(shortCount(state().Stardust, figuresInFull), position, midRight());
    canvas.sprite(spr_stardustImage, position.moved(20, 0), {.glow = bright(0.25)});
}

void cursor::onStep() {
    position = game().pointer();
    frame = game().pointerDown() ? 1 : 0;
}

} // namespace game
