/*
 * Lets the player go through a part of the tutorial again. An opener button creates a box, which
 * asks its question; yes marks the run as a replay, sets the step and changes room, and no closes
 * the box. ReplayBox does the shared work, and a concrete box supplies the question, the starting
 * point and its two button types.
 */
#pragma once

#include "tutorial/tips.h"

namespace game {

/// Asks whether to go through a part of the tutorial again. A replay saves nothing.
class ReplayBox : public Actor {
protected:
    // Keeps the pointer and the reference without copying, so both the text and the room must
    // outlive the box. String literals and the global rooms do.
    ReplayBox(const char* question, int firstStep, const Room& room)
        : Actor(spr_replayBox, layer::window), question(question), firstStep(firstStep), room(room) {
        opaque = true;
    }

    // Called from the alarm, not from the constructor, so the derived box is complete by then.
    virtual void addButtons() = 0;

    // Takes the lock that dismiss() gives back.
    template <class Yes, class No> void addAnswers() {
        lockAll();
        attach<No>(position.moved(150, 39), spr_noButton, [this] { dismiss(); });
        attach<Yes>(position.moved(-150, 39), spr_yesButton, [this] { beginReplay(); });
    }

private:
    void onCreate() override;
    void onStep() override;
    void onDraw(Canvas& canvas) override;
    void dismiss();
    void beginReplay() const;

    const char* question;
    int firstStep;
    const Room& room;
    Alarm buttons{this, [this] { addButtons(); }};
};

// Box is created from a position alone, so it needs a constructor without arguments.
template <class Box> class ReplayOpener : public AsideButton {
public:
    ReplayOpener() : AsideButton(spr_tutorialReplayButton, layer::control) {
        brightPass = 0.5;
        clicks = false;
    }

private:
    void onTap() override { create<Box>(screenCentre); }
};

class tutorialReplayYes : public AnswerButton {
    using AnswerButton::AnswerButton;
};

class tutorialReplayNo : public AnswerButton {
    using AnswerButton::AnswerButton;
};

class tutorialReplayBox : public ReplayBox {
public:
    tutorialReplayBox() : ReplayBox("Do you want to replay the tutorial?", tutorialStep::firstStar, room_tutorial) {}

private:
    void addButtons() override { addAnswers<tutorialReplayYes, tutorialReplayNo>(); }
};

class tutorialReplayButton : public ReplayOpener<tutorialReplayBox> {};

class tutorialCollectionReplayYes : public AnswerButton {
    using AnswerButton::AnswerButton;
};

class tutorialCollectionReplayNo : public AnswerButton {
    using AnswerButton::AnswerButton;
};

// Starts in another room than the lesson field, so beginReplay leaves the ground speed as it is.
class tutorialCollectionReplayBox : public ReplayBox {
public:
    tutorialCollectionReplayBox()
        : ReplayBox("Do you want to review this room's tutorial?", tutorialStep::collection, room_tutorialBlack) {}

private:
    void addButtons() override { addAnswers<tutorialCollectionReplayYes, tutorialCollectionReplayNo>(); }
};

class tutorialCollectionReplayButton : public ReplayOpener<tutorialCollectionReplayBox> {};

} // namespace game
