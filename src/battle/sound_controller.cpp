/*
 * Picks a night track, and thins out crowds of effects: gas by a hold-off of 2.5 seconds, orbs and
 * lightning by a Beat that re-arms itself.
 */
#include "battle/sound_controller.h"

#include "battle/combos/lightning.h"
#include "battle/combos/orbs.h"

namespace game {
namespace {

constexpr std::array nightTracks{&snd_BGMNight1, &snd_BGMNight2, &snd_BGMNight3};
constexpr double musicGain = 0.5;

} // namespace

void soundController::onCreate() {
    // Picked even with the sound off, since startUnlessPlaying and startNightTrack dereference it
    // later.
    state().BGM = random().pick(nightTracks);
    if (state().SoundOn) startNightTrack();
}

void soundController::startUnlessPlaying() {
    if (!audio().isPlaying(*state().BGM)) startNightTrack();
}

void soundController::startNightTrack() { audio().loop(*state().BGM, 9, musicGain); }

void soundController::playDayMusic() {
    if (!state().SoundOn) return;
    audio().loop(snd_BGMday, 10, 0);
    audio().fade(snd_BGMday, musicGain, seconds(3));
}

void soundController::playGreenGas() {
    if (PlayingGreenGas) return;
    // With the sound off the flag stays false, so the first call after it comes back on is not
    // held off.
    PlayingGreenGas = state().SoundOn;
    play(snd_greenGas, 5);
    gasHoldOff.start(seconds(2.5));
}

void soundController::Beat::check() {
    if (!audible(owner)) {
        playing = false;
        return;
    }
    if (owner.state().SoundOn && !owner.state().GamePaused) {
        playing = true;
        owner.play(sound, 5, 3);
    }
    // A pause or muted sound skips the beat but keeps the timer going; it stops once audible finds
    // nothing.
    next.start(seconds(0.5));
}

bool soundController::anyRedOrbs(const Actor& asker) { return asker.any<comboRedOrb>(); }

bool soundController::anyYellowOrbs(const Actor& asker) { return asker.any<comboYellowOrb>(); }

bool soundController::anyLightning(const Actor& asker) {
    return asker.any<comboPurpleSpark>() || asker.any<comboPurplePoint>();
}

} // namespace game
