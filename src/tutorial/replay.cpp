#include "tutorial/replay.h"

#include "campaign/sector_advance.h"
#include "ui/marks.h"

namespace game {

void ReplayBox::onCreate() {
    attach<mapFadeDark>(screenCentre);
    buttons.start(1);
}

void ReplayBox::onStep() {
    // A question asked during the warp is taken back, as by No, for the box that ends it.
    if (!any<newSectorBox>()) return;
    destroy();
    giveWayToNewSectorBox(*this);
}

void ReplayBox::dismiss() {
    unlockAll();
    destroy();
}

void ReplayBox::beginReplay() const {
    if (&room == &room_tutorial) state().GroundSpeed = 0;
    state().TutorialRerun = true;
    state().TutorialStep = firstStep;
    game().goTo(room);
}

void ReplayBox::onDraw(Canvas& canvas) {
    canvas.sprite(*sprite, position, look(bright()));
    canvas.text(question, position.moved(-220, -65), prose);
}

} // namespace game
