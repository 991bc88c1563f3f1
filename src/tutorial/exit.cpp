/*
 * Leaves the lesson by two routes: a replay ends on the tap itself, while a first run goes through
 * a question and then, after a yes, a second box whose one button jumps the course ahead. Both
 * routes reset the field with leaveLessonField before they move on.
 */
#include "tutorial/exit.h"

#include "tutorial/dispatcher.h"

namespace game {

void rerunExitButton::onTap() {
    if (state().TutorialRerun) {
        leaveLessonField(state());
        endRerun(game(), room_map);
    } else {
        create<exitTutorialBox>(screenCentre, false);
    }
}

void exitTutorialBox::onCreate() {
    game().deactivateAllBut(*this);
    // The buttons are made after the rest has been put to sleep, so that call cannot catch them.
    buttons.start(2);
}

void exitTutorialBox::addButtons() {
    if (Second) {
        attach<exitTutorialOkayButton>(position.moved(0, 125), spr_okButton, [this] { skip(); });
        return;
    }
    attach<exitTutorialYesButton>(position.moved(100, 125), spr_yesButton, [this] {
        destroy();
        create<exitTutorialBox>(position, true);
    });
    attach<exitTutorialNoButton>(position.moved(-100, 125), spr_noButton, [this] {
        destroy();
        // Undoes the sleep that onCreate brought on, so the lesson goes on where it stood.
        game().activateAll();
    });
}

void exitTutorialBox::skip() {
    leaveLessonField(state());
    state().TutorialStep = tutorialStep::debrief;
    game().goTo(room_tutorialBlack);
}

void exitTutorialBox::onDraw(Canvas& canvas) {
    canvas.sprite(spr_cabinBackground, {0, 0}); // Nothing that sleeps is drawn.
    Actor::onDraw(canvas);
    canvas.text(Second ? "You can replay the tutorial by tapping this symbol on the map:"
                       : "This will skip the basic tutorial, are you sure you want to skip it?",
                position.moved(-220, -120), prose);
    // The map's replay button, under the words that point to it.
    if (Second) canvas.sprite(spr_tutorialReplayButton, position.moved(0, -10));
}

} // namespace game
