/*
 * Runs the window for a missed objective. It veils the night, quiets the battle and shows the ways
 * out, with the door to the shop only when stardust is short. Continuing takes the price, saves,
 * then undoes the freeze, the veil and the silence.
 */
#include "battle/outcome/failure.h"

#include "battle/outcome/more_stardust.h"
#include "battle/outcome/pause.h"
#include "battle/outcome/veil.h"
#include "battle/pausable.h"

namespace game {
namespace {

constexpr int continuePrice = 15;

bool canContinue(const Globals& state) { return state.Stardust >= continuePrice; }

} // namespace

void failureBox::onCreate() {
    veilNight(*this, layer::veil);
    attach<failurePortrait>(position.moved(0, -210));
    buttons.start(3);
    // The battle's sounds are paused before the failure sound starts, so that it is not paused
    // with them.
    if (state().SoundOn) audio().pauseAll();
    play(snd_missionFailure);
}

void failureBox::addButtons() {
    attach<reallyQuitButton>(position.moved(-150, 60), spr_startOverButton);
    attach<lossContinueButton>(position.moved(130, 70));
    if (!canContinue(state())) attach<lossGetMoreStardustButton>(position.moved(0, 130), false);
}

void failureBox::onDraw(Canvas& canvas) {
    Actor::onDraw(canvas);
    canvas.sprite(spr_stardustTotal, position.moved(230, 154));
    canvas.text(std::to_string(state().Stardust), position.moved(200, 154), midRight());
    canvas.text("Failure!", position.moved(0, -150), topCentre(font_largerBold));
    canvas.text("You did not gain enough score within the time limit. You can continue here, or start over. "
                "Hint: If you start over, bringing powerups can help on tough planets.",
                position.moved(-220, -110), prose);
}

void lossContinueButton::onCreate() { frame = canContinue(state()) ? 0 : 1; }

// The balance is tested again here, since the frame chosen at creation only changes the picture.
// With 20 stardust, 5 are left and saved.
void lossContinueButton::onTap() {
    if (!canContinue(state())) return;
    state().Stardust -= continuePrice;
    profile().save(state().Stardust);

    // Sets the timer to 60 and adds nothing to what was left.
    state().ObjectiveTimer = 60;
    setBattlePaused(*this, false);
    setActive<pause>(true);
    destroyAll<failureBox>();
    liftVeil(*this);
    if (state().SoundOn) audio().resumeAll();
}

} // namespace game
