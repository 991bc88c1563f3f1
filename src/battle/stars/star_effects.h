#pragma once

#include "battle/stars/star_colour.h"
#include "battle/targets/destructible.h"

// What a star leaves behind it, from its charge-up to its landing.
namespace game {

class starCharge : public OneShot<pausable> {
public:
    starCharge() : OneShot(spr_starCharge, layer::effect, 0.4) {}

private:
    void onCreate() override;
};

/// The streak behind a falling star.
class cometide : public OneShot<pausable> {
public:
    explicit cometide(double turn) : OneShot(spr_cometide, layer::streak, 1) { angle = turn; }
};

/// Lies unseen along a star's fall, and at the end of its half second brings down the aircraft in it.
class fallMask : public pausable {
public:
    explicit fallMask(double heading);

private:
    void onCreate() override;
    void onCollisions() override;

    bool DestroyAircraft = false;
    Alarm strike{this, [this] { DestroyAircraft = true; }};
    Alarm lifetime{this, [this] { destroy(); }};
};

class explosion : public Harmful<OneShot<Scrolling>, Blow::star> {
public:
    explicit explosion(StarColour colour) : Harmful(infoOf(colour).explosion, layer::effect, 0.6) {}

private:
    void onCreate() override;
};

class starExplosionFlash : public pausable {
public:
    explicit starExplosionFlash(StarColour colour) : pausable(spr_starExplosionFlash, layer::flash) {
        frame = indexOf(colour);
    }

private:
    void onCreate() override { lifetime.start(4); }

    Alarm lifetime{this, [this] { destroy(); }};
};

} // namespace game
