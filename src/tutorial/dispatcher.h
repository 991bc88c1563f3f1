#pragma once

#include "campaign/map_guests.h"
#include "tutorial/lessons.h"

namespace game {

/// Runs the course of lessons in whichever room it stands: opens each box when it is due, and carries out
/// the next press.
class tutorialControl : public Tutor {
public:
    /// Opens the current step's box, unless a box is open.
    void openLesson();
    /// The same after a wait, which starts afresh at each call.
    void openLessonIn(int frames) { eventBox.start(frames); }
    void pressNext();

    void teachNewRank() override;
    void teachSectorProgress() override;

private:
    void onCreate() override { entry.start(1); }
    void enterRoom();
    bool dueOnEntry(const Lesson& lesson) const;
    void followEvent();
    void perform(Cue cue);
    template <class Control> void mark() const;

    Alarm eventBox{this, [this] { followEvent(); }};
    Alarm entry{this, [this] { enterRoom(); }};
};

/// The battle's reset in the tutorial's form: the lessons' points and combos count for nothing.
void leaveLessonField(Globals& state);

/// Ends a replay, and goes back to the saved step.
void endRerun(Game& game, const Room& returnTo);

} // namespace game
