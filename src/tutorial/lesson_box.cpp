#include "tutorial/lesson_box.h"

#include "story/script.h"
#include "tutorial/dispatcher.h"
#include "tutorial/field_kinds.h"
#include "ui/marks.h"

namespace game {
namespace {

/// A star hangs here to show that a bonus star cannot go on top of another.
constexpr Vec2 obstacle{200, 50};

} // namespace

void textBoxTutorial::fillIn() {
    Name = storyScript().label(PortraitIndex);
    Text = messageAt(step);

    if (step == tutorialStep::tapBlueStars) create<starTutorial>(obstacle, StarColour::yellow);
    if (step == tutorialStep::primeBonusStar) {
        showForbiddenPlaces();
        secondShowing.start(seconds(1));
    }
}

void textBoxTutorial::showForbiddenPlaces() const {
    for (const Vec2 place : {obstacle, Vec2{100, 250}, Vec2{400, 250}, Vec2{700, 250}}) create<bonusStarError>(place);
}

void textBoxTutorial::createNextButton(Vec2 at) { create<textBoxNextButton>(at); }

void textBoxNextButton::onTap() {
    // The primed slot places nothing while this button stands, so here it outstays the tap that closes it.
    if (state().TutorialStep == tutorialStep::placementExplained) removal.start(1);
    else destroy();
    tell(&tutorialControl::pressNext);
}

} // namespace game
