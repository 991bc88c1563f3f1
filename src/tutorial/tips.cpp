/*
 * Runs the help buttons' slide shows. A show queues picture frames, draws the front one in place
 * of the button, locks the screen and only then creates the next button, which so stays live. Taps
 * on that button drop slides until none is left; a frame later it unlocks everything and goes.
 */
#include "tutorial/tips.h"

#include "campaign/sector_advance.h"

namespace game {

void giveWayToNewSectorBox(const Actor& by) {
    by.unlockAll();
    by.tell(&newSectorBox::lockMap);
}

bool AsideButton::enabled() const { return !any<newSectorBox>() && !any<DialogueBox>(); }

HelpButton::HelpButton() : AsideButton(spr_tutorialButton, layer::control, Locked::frozen) {
    mask = &spr_tutorialButton;
    clicks = false;
}

void HelpButton::show(std::initializer_list<Slides> runs, bool* seen) {
    // Another lock's release can wake this button under its own slides.
    if (!slides.empty()) return;
    for (const Slides& run : runs) {
        // A run {picture, 1, 3} queues frames 1, 2 and 3.
        for (int i = run.first; i <= run.last; ++i) slides.push_back({&run.picture, i});
    }
    seenFlag = seen;
    display();
    lockAll();
    create<tutorialNextButton>({700, 380});
}

bool HelpButton::showNextSlide() {
    if (!slides.empty()) slides.pop_front();
    display();
    // The map's replay passes null, so it ends without saving anything.
    if (slides.empty() && seenFlag) {
        *seenFlag = true;
        profile().save(*seenFlag);
    }
    return !slides.empty();
}

void HelpButton::display() {
    const Slide shown = slides.empty() ? Slide{&spr_tutorialButton, 0} : slides.front();
    sprite = shown.picture;
    frame = shown.frame;
    depth = slides.empty() ? layer::control : layer::slide;
}

void HelpButton::onStep() {
    // Slides opened during the warp close, unseen, for the box that ends it.
    if (slides.empty() || !any<newSectorBox>()) return;
    slides.clear();
    display();
    // Left alive, it would unlock the map under the box when it closed.
    destroyAll<tutorialNextButton>();
    giveWayToNewSectorBox(*this);
}

void HelpButton::onDraw(Canvas& canvas) { canvas.sprite(*sprite, slides.empty() ? face() : Vec2{0, 0}, look()); }

void tutorialMap::onCreate() {
    if (any<warpAnimation>()) return; // An instalment that is due keeps until the next visit.
    auto& [first, second, third] = state().TutorialMapShown;
    bool& battleFinished = state().GamePlayedOnce;
    if (!first) {
        show({{spr_mapTips1}}, &first);
    } else if (!second && battleFinished) {
        show({{spr_mapTips2}}, &second);
        // Uses up this battle, so the third instalment waits for the flag to be set again.
        battleFinished = false;
    } else if (second && !third && battleFinished) {
        show({{spr_mapTips3}}, &third);
    }
}

// Eleven slides: three, then three, then five, as the later runs start at frame 1.
void tutorialMap::onTap() { show({{spr_mapTips1, 0, 2}, {spr_mapTips2, 1, 3}, {spr_mapTips3, 1, 5}}, nullptr); }

void tutorialCollection::onCreate() {
    if (!state().TutorialCollectionShown) onTap();
}

void tutorialCollection::onTap() { show({{spr_collectionTips}}, &state().TutorialCollectionShown); }

void tutorialNextButton::onTap() {
    auto* help = first<HelpButton>();
    // The delay keeps the closing tap from reaching a control it unlocks.
    if (!help || !help->showNextSlide()) closing.start(1);
}

void tutorialNextButton::close() {
    unlockAll();
    destroy();
}

} // namespace game
