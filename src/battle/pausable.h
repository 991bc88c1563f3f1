#pragma once

#include "ui/actor.h"

#include <utility>

namespace game {

/// Anything in a battle that a pause holds still.
class pausable : public Actor {
public:
    using Actor::Actor;

    void freeze() {
        if (!std::exchange(held, true)) wasActive = std::exchange(Active, false);
    }

    void thaw() {
        if (std::exchange(held, false)) Active = wasActive;
    }

protected:
    /// The bright pass of things that are lit only by night.
    double nightBright() const { return state().GameOver ? 0 : bright(); }

    /// For the once-a-second check of things that drift out by the left edge.
    bool leftTheScreen(double margin) const { return position.x <= -margin; }

private:
    bool wasActive = true;
};

/// Moves with the landscape, and keeps doing so when the landscape changes speed.
class Scrolling : public pausable {
public:
    /// What is farther away moves slower: `remoteness` divides the ground's speed.
    Scrolling(const Sprite& picture, int depth, double remoteness = 1)
        : pausable(picture, depth), remoteness(remoteness) {}

    virtual void matchGroundSpeed() { velocity.x = state().GroundSpeed / remoteness; }

protected:
    void onCreate() override { matchGroundSpeed(); }

private:
    double remoteness;
};

/// A one-shot that drifts at the speed the ground had when it was made.
class GroundEffect : public OneShot<pausable> {
public:
    using OneShot::OneShot;

protected:
    void onCreate() override { velocity.x = state().GroundSpeed; }
};

inline void setGroundSpeed(const Actor& by, double speed) {
    by.state().GroundSpeed = speed;
    by.tell(&Scrolling::matchGroundSpeed);
}

inline void setBattlePaused(const Actor& by, bool paused) {
    by.state().GamePaused = paused;
    by.tell(paused ? &pausable::freeze : &pausable::thaw);
}

} // namespace game
