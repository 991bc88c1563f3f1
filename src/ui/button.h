#pragma once

#include "ui/actor.h"

namespace game {

/// What a control does while it is not Active.
enum class Locked {
    inert,      ///< It takes no press, and a release anywhere still lets go of an earlier one.
    frozen,     ///< It takes no press, and keeps an earlier one.
    takesPress, ///< It takes a press, but acts only if it is unlocked by the release.
    works,      ///< It pays the lock no heed.
};

/// The tap: a press on the control, then a release on it.
template <class Base> class Tappable : public Base {
public:
    Tappable(const Sprite& picture, int depth, Locked whenLocked = Locked::inert)
        : Base(picture, depth), whenLocked(whenLocked) {}

protected:
    virtual void onTap() = 0;
    /// A control that is not enabled takes no tap and makes no sound.
    virtual bool enabled() const { return true; }

    void onPress() override {
        if (enabled() && (unlocked() || whenLocked == Locked::takesPress)) Pressed = true;
    }

    void onRelease() override {
        if (!Pressed || !unlocked() || !enabled()) return;
        onTap();
        if (clicks) this->click();
    }

    void onReleaseAnywhere() override {
        if (this->Active || whenLocked != Locked::frozen) Pressed = false;
    }

    void onDraw(Canvas& canvas) override {
        if (this->sprite) canvas.sprite(*this->sprite, face(), this->look(this->bright(this->brightPass)));
    }

    /// Where to draw: a control sinks a little under the finger.
    Vec2 face() const {
        const World& world = this->game();
        const bool sunk = Pressed && unlocked() && world.pointerDown() && this->covers(world.pointer());
        return this->position.moved(0, sunk ? 2 : 0);
    }

    bool Pressed = false;
    bool clicks = true; ///< False for a control with a sound of its own, or none.

private:
    bool unlocked() const { return this->Active || whenLocked == Locked::works; }

    Locked whenLocked;
};

using Button = Tappable<Actor>;

/// A box's button, which does what its box tells it to.
class BoxButton : public Button {
public:
    using Action = std::function<void()>;

    BoxButton(const Sprite& picture, Action action, Locked whenLocked = Locked::works)
        : Button(picture, layer::windowControl, whenLocked), action(std::move(action)) {}

protected:
    void onTap() override { action(); }

    Action action;
};

/// The same, a frame after the tap, so that the tap cannot also reach what the answer unlocks.
class AnswerButton : public BoxButton {
public:
    using BoxButton::BoxButton;

protected:
    void onTap() override { answer.start(1); }

private:
    Alarm answer{this, [this] { action(); }};
};

} // namespace game
