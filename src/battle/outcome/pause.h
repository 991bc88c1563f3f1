#pragma once

#include "ui/button.h"

namespace game {

/// Freezes the battle and thaws it. A tap brings the whole menu; the back key only the quit button.
class pause : public Button {
public:
    pause() : Button(spr_pause, layer::control) { clicks = false; }

private:
    bool enabled() const override { return !state().GameOver; }
    void onTap() override;
    void onBack() override;
    void toggle();
};

class pauseMenuBox : public Actor {
public:
    static constexpr Vec2 place{400, 180};

    pauseMenuBox() : Actor(spr_pauseMenuBox, layer::window) { opaque = true; }

private:
    void onCreate() override;
};

class quitButton : public Button {
public:
    quitButton() : Button(spr_quitButton, layer::windowControl, Locked::takesPress) {}

private:
    void onTap() override;
};

class quitConfirmBox : public Actor {
public:
    quitConfirmBox() : Actor(spr_smallBox, layer::window) { opaque = true; }

private:
    void onCreate() override;
    void onDraw(Canvas& canvas) override;
};

/// Gives the night up: the yes of the question, and the failure window's way out.
class reallyQuitButton : public Button {
public:
    explicit reallyQuitButton(const Sprite& picture) : Button(picture, layer::windowControl, Locked::works) {}

private:
    void onTap() override;
};

/// The no of the question.
class cancelInGame : public Button {
public:
    cancelInGame() : Button(spr_noButton, layer::windowControl) {}

private:
    void onTap() override;
};

} // namespace game
