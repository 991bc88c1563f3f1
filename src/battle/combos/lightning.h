#pragma once

#include "battle/targets/destructible.h"

// The purple combo: lightning that strikes up to three targets, and jumps on from each.
namespace game {

/// Picks the first targets, and holds the jumps that all their chains share.
class comboPurpleController : public pausable {
public:
    comboPurpleController() { mask = &spr_comboPurpleController; }

    int Jumps = 0;

private:
    void onCreate() override;
    void onStep() override;

    Alarm lifetime{this, [this] { destroy(); }};
};

/// Sits on a target until its spark arrives, then passes the lightning on and strikes.
class comboPurplePoint : public pausable {
public:
    comboPurplePoint(destructible& host, comboPurpleController& controller);

    void sparkArrived();

private:
    void onCreate() override;
    void followHost();
    void jump(comboPurpleController& controller);
    void strikeHost();

    Handle<destructible> Host;
    Handle<comboPurpleController> OriginalPoint;
    bool HitBunker = false;
    Alarm follow{this, [this] { followHost(); }};
    Alarm strike{this, [this] { strikeHost(); }};
};

/// The arc that leads to a point. Its animation is the time the lightning takes to get there.
class comboPurpleSpark : public OneShot<pausable> {
public:
    comboPurpleSpark(comboPurplePoint& destination, double length, double heading);

private:
    void onCreate() override;
    void onAnimationEnd() override;

    Handle<comboPurplePoint> NewPoint;
};

class comboPurpleFlash : public pausable {
public:
    comboPurpleFlash() : pausable(spr_comboPurpleFlash, layer::flash) {}

private:
    void onCreate() override { velocity.x = state().GroundSpeed; }
    void onStep() override { fadeAway(0.1); }
};

} // namespace game
