#pragma once

#include "ui/button.h"

// Controls that stand on more than one screen.
namespace game {

class okButton : public BoxButton {
public:
    explicit okButton(Action action) : BoxButton(spr_okButton, std::move(action)) {}

    /// For a box that holds the lock: the button outlives it by a frame, and then unlocks the screen.
    void unlockAllAfterTap() { unlocks = true; }

private:
    void onTap() override;
    void unlockAndGo();

    bool unlocks = false;
    Alarm afterTap{this, [this] { unlockAndGo(); }};
};

/// Plays the music of the room it stands in.
class RoomMusic : public Actor {
public:
    /// Starts the music again, unless it is playing.
    virtual void startUnlessPlaying() = 0;
};

/// Switches all sound on and off, in the options and in the pause menu. Switched on, it brings back the music of
/// the room it stands in.
class soundButton : public Button {
public:
    soundButton() : Button(spr_soundButton, layer::windowControl, Locked::works) { brightPass = 1; }

private:
    void onCreate() override { showSetting(); }
    void onTap() override;
    void showSetting() { frame = state().SoundOn ? 0 : 1; }
};

/// Brings the menu music back, unless it is already playing properly.
class soundControllerMenu : public RoomMusic {
    void onCreate() override;
    void startUnlessPlaying() override;
};

/// The player's stardust.
class storeStardustDisplay : public Actor {
    void onDraw(Canvas& canvas) override;
};

/// A developer's aid that shows where the pointer is and whether it is down. No room holds one.
class cursor : public Actor {
public:
    cursor() : Actor(spr_cursor, layer::cursor) {}

private:
    void onStep() override;
};

} // namespace game
