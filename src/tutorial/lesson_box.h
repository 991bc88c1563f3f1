/*
 * Shows one lesson's words, with marks on the forbidden places at the step that needs them, and
 * passes the press of its button on to the dispatcher.
 */
#pragma once

#include "tutorial/lessons.h"

namespace game {

class textBoxTutorial : public DialogueBox {
public:
    explicit textBoxTutorial(const Lesson& lesson)
        : DialogueBox(lesson.box.layout, lesson.speaker), step(lesson.step) {}

private:
    void fillIn() override;
    void createNextButton(Vec2 at) override;
    void showForbiddenPlaces() const;

    int step;
    Alarm secondShowing{this, [this] { showForbiddenPlaces(); }};
};

class textBoxNextButton : public BoxNextButton {
    void onTap() override;

    Alarm removal{this, [this] { destroy(); }};
};

} // namespace game
