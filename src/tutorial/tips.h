#pragma once

#include "ui/dialogue_box.h"

#include <deque>

namespace game {

/// Lets every control go but the map's, which the new-sector box holds as the warp did.
void giveWayToNewSectorBox(const Actor& by);

/// A button that opens something over the screen and unlocks everything afterwards. It waits while the screen is
/// taken by a box, whose own lock it would undo. The warp locks the map but not this: what it opens then gives way
/// to the new-sector box when the warp ends.
class AsideButton : public Button {
protected:
    using Button::Button;

private:
    bool enabled() const override;
};

/// A screen's help button, which shows tip slides over the locked screen.
class HelpButton : public AsideButton {
public:
    /// Turns the page. False when that was the last one.
    bool showNextSlide();

protected:
    /// A run of one picture's frames; both ends are included.
    struct Slides {
        const Sprite& picture;
        int first = 0;
        int last = picture.frames - 1;
    };

    HelpButton();

    /// `seen` is a saved flag to raise at the end of the show.
    void show(std::initializer_list<Slides> runs, bool* seen);

private:
    struct Slide {
        const Sprite* picture;
        int frame;
    };

    void display();
    void onStep() override;
    /// A slide hides the whole screen, though only the button's own place takes a tap.
    bool hides(Vec2 point) const override { return !slides.empty() && sprite->area().contains(point); }
    void onDraw(Canvas& canvas) override;

    std::deque<Slide> slides;
    bool* seenFlag = nullptr;
};

/// Shows three instalments by itself, one on the first visit and one after each of the next two battles.
/// A tap shows them all again, without their greetings.
class tutorialMap : public HelpButton {
    void onCreate() override;
    void onTap() override;
};

class tutorialCollection : public HelpButton {
    void onCreate() override;
    void onTap() override;
};

class tutorialNextButton : public NextLineButton {
public:
    tutorialNextButton() : NextLineButton(layer::slideButton, Locked::frozen) {}

private:
    void onTap() override;
    void close();

    Alarm closing{this, [this] { close(); }};
};

} // namespace game
