#pragma once

#include "ui/button.h"

namespace game {

/// The way off the lesson field. It ends a replay at once; the first time through, it asks.
class rerunExitButton : public Button {
public:
    rerunExitButton() : Button(spr_exitButton, layer::control, Locked::works) {}

private:
    void onTap() override;
};

/// Puts the lesson to sleep and asks whether to skip it. After a yes, a second box tells how to replay it.
class exitTutorialBox : public Actor {
public:
    explicit exitTutorialBox(bool second) : Actor(spr_promptBox, layer::window), Second(second) {
        frame = 1;
        opaque = true;
    }

private:
    void onCreate() override;
    void onDraw(Canvas& canvas) override;
    void addButtons();
    void skip();

    bool Second;
    Alarm buttons{this, [this] { addButtons(); }};
};

class exitTutorialYesButton : public AnswerButton {
    using AnswerButton::AnswerButton;
};

class exitTutorialNoButton : public AnswerButton {
    using AnswerButton::AnswerButton;
};

class exitTutorialOkayButton : public AnswerButton {
    using AnswerButton::AnswerButton;
};

} // namespace game
