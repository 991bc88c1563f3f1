#pragma once

#include "battle/pausable.h"

namespace game {

/// Where the dial stands, with the pause button at its hub.
inline constexpr Vec2 dialCentre{544, 416};

/// Counts the night down, faster as the game speeds up, and is the dial's hand.
class timerControl : public pausable {
public:
    timerControl() : pausable(spr_timerControl, layer::dialHand) {}

private:
    void onCreate() override;
    void onStep() override;
    void onDraw(Canvas& canvas) override;
    void countDown();

    Handle<Instance> glow;
    Alarm tick{this, [this] { countDown(); }};
};

class timerControlFrame : public scenery {
public:
    timerControlFrame() : scenery(spr_timerControlFrame, layer::panel) {}
};

/// Rides on the tip of the hand, and brightens as dawn nears.
class sundialGlow : public scenery {
public:
    sundialGlow() : scenery(spr_sundialGlow, layer::dialHand) { alpha = 0; }
};

/// The part of the dial that the hand has swept.
class timerControlCircle : public Actor {
public:
    timerControlCircle() { depth = layer::dialFill; }

private:
    void onDraw(Canvas& canvas) override;
};

} // namespace game
