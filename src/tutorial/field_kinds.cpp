/*
 * Turns what happens on the lesson field into progress through the course. A landing, a wreck or a
 * burst asks the dispatcher for the current step's box, mostly after a wait, and taps on a wave's
 * stars are counted by the spawn control. Several handlers check TutorialStep first, because the
 * same kinds are in play at more than one step.
 */
#include "tutorial/field_kinds.h"

#include "tutorial/dispatcher.h"
#include "tutorial/field.h"
#include "tutorial/lesson_box.h"
#include "ui/marks.h"

namespace game {
namespace {

/// Gives the player a moment to see what happened before it is explained.
void explain(const Actor& event, int afterFrames = seconds(1)) {
    // A later event restarts the wait: when three blue stars land one after another, the box comes
    // a second after the last.
    event.tell(&tutorialControl::openLessonIn, afterFrames);
}

} // namespace

void starTutorial::invite() {
    Tappable = true;
    Highlight = create<tutorialHighlight>(position);
}

void starTutorial::inviteAll(const Actor& caller) {
    const starTutorial* earliest = caller.first<starTutorial>();
    if (!earliest) return;
    // The stars share this one handle, so whichever is tapped first removes the marker for all.
    const Handle<Instance> marker(caller.create<tutorialHighlight>(earliest->position));
    for (starTutorial& each : caller.all<starTutorial>()) {
        each.Tappable = true;
        each.Highlight = marker;
    }
}

void starTutorial::onTapped() {
    Highlight.destroy();
    // The launcher holds its charge at these steps until this count reaches three.
    if (isComboStep(state().TutorialStep)) tell(&tutorialSpawnControl::countTap);
}

void starTutorial::onFall() { destroyAll<tutorialHighlight>(); }

void starTutorial::onLanded() {
    if (state().TutorialStep == tutorialStep::tapRedStar) explain(*this, seconds(0.5));
    if (state().TutorialStep == tutorialStep::tapBlueStars) explain(*this);
}

void starTutorial::onDimmed() {
    if (state().TutorialStep == tutorialStep::watchStarFade) explain(*this);
}

void bonusStarTutorial::onTap() {
    if (state().BonusStarPrimed) return;
    if (state().TutorialStep != tutorialStep::primeBonusStar) return play(snd_tapStar, 5, 0.5);
    setPrimed(true);
    destroyAll<tutorialHighlight>();
    tell(&tutorialControl::openLesson);
}

bool bonusStarTutorial::readyToPlace() const {
    // At step 404 the next button outlives its own tap by a frame, so the tap that closes the box
    // cannot also place the star.
    return state().TutorialStep == tutorialStep::placeBonusStar && !any<textBoxNextButton>();
}

void bonusStarTutorial::placeStar(Vec2 at, StarColour colour) {
    create<starTutorial>(at, colour);
    explain(*this);
}

void buildingTutorial::onWrecked() {
    building::onWrecked();
    explain(*this);
}

void fireworkBodyTutorial::burst() {
    fireworkBody::burst();
    explain(*this);
}

void bunkerTutorial::takeBlow(Blow blow, bool& spent) {
    if (blow == Blow::combo) destroy();
    else bunker::takeBlow(blow, spent);
}

void bunkerTutorial::onStep() {
    // The bunker starts at x 1000 and is carried left until it reaches 600. Without Stopped, each
    // later step would start the wave and ask for the box again.
    if (Stopped || position.x > 600) return;
    Stopped = true;
    setGroundSpeed(*this, 0);
    tell(&tutorialSpawnControl::startWave, StarColour::green);
    tell(&tutorialControl::openLesson);
}

void bunkerTutorial::onWrecked() {
    // Set before the wait begins, so the box that opens is the one for 604, whichever step was
    // current.
    state().TutorialStep = tutorialStep::tapGreenStars;
    explain(*this);
    create<destroyBunker>(position);
    pay(*this, {.points = 500, .weight = 100, .combo = true});
}

void bunkerNotificationTutorial::onDraw(Canvas& canvas) {
    BunkerSign::onDraw(canvas);
    canvas.sprite(*sprite, position, {.alpha = bright(), .additive = true});
}

timerControlTutorial::timerControlTutorial() : Actor(spr_timerControl, layer::dialHand) {
    angle = 270;
    brightPass = 0.5;
}

void timerControlTutorial::turn() {
    if (state().GroundSpeed == 0) tick.stop();
    else angle += 3;
}

void timerControlTutorial::onDraw(Canvas& canvas) {
    Actor::onDraw(canvas);
    canvas.sprite(spr_pause, position);
}

} // namespace game
