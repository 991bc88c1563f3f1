/*
 * Runs the story on the map. storyControl picks the moment and opens a box for the current step;
 * the box's button then moves StoryStep on, opening further boxes until the conversation ends and
 * the map is unlocked.
 */
#include "story/story.h"

#include "campaign/sector_advance.h"
#include "story/script.h"

namespace game {
namespace {

constexpr int firstStoryRank = 4;

/// This speaker has no name until this step.
constexpr int strangerPortrait = 7;
constexpr int strangerNamedAt = 2256;

} // namespace

void storyControl::onCreate() {
    int& step = state().StoryStep;
    // Step 0 means the story has not begun; it stays so until this rank.
    if (step == 0 && state().Rank == firstStoryRank) {
        step = storyScript().firstStepFrom(step);
        profile().save(step);
    }
    // A saved step may have no line, if the script has been edited since.
    if (step != 0) step = storyScript().firstStepFrom(step);

    if (any<warpAnimation>()) return; // The new-sector box asks later.
    openSector();
    closeSector();
}

void storyControl::openSector() {
    if (inOpening() && state().SectorScore == 0 && state().Score == 0) begin();
}

void storyControl::closeSector() {
    if (!inOpening() && state().SectorScore >= state().MaxSectorScore) begin();
}

void storyControl::begin() {
    const int step = state().StoryStep;
    // A step belongs to the rank in its hundreds: 451 waits for rank 4. An open box also blocks a
    // second one.
    if (step / 100 != state().Rank || any<textBoxStory>()) return;
    create<textBoxStory>(textBoxStory::place, step);
    lock.start(2);
}

textBoxStory::textBoxStory(int step) : DialogueBox(bigBox, storyScript().lines().at(step).portrait), step(step) {}

void textBoxStory::fillIn() {
    const bool stranger = PortraitIndex == strangerPortrait && step < strangerNamedAt;
    Name = stranger ? "???:" : storyScript().label(PortraitIndex);
    Text = storyScript().lines().at(step).text;
}

void textBoxStory::createNextButton(Vec2 at) { create<storyNextButton>(at); }

void storyNextButton::onCreate() { setActive<nextSectorButton>(false); }

void storyNextButton::onTap() {
    int& step = state().StoryStep;
    // Must be read before the step moves. If 403 is a conversation's last line, this is false, and
    // the step then jumps to the next one that has a line, perhaps 451.
    const bool goesOn = storyScript().continuesAfter(step);
    step = storyScript().firstStepFrom(step + 1);

    destroyAll<textBoxStory>();
    // The button outlives the tap until the alarm fires, but enabled() is false meanwhile, so a
    // second tap cannot skip a line.
    removal.start(1);
    if (goesOn) create<textBoxStory>(textBoxStory::place, step);
    else unlockAll();
}

} // namespace game
