#pragma once

#include "battle/pausable.h"

namespace game {

/// The moon and all that comes with it.
class Moonfall : public pausable {
public:
    using pausable::pausable;
};

/// Falls, bounces once, and rolls away ever faster over everything in its path.
class fallenMoon : public Moonfall {
public:
    fallenMoon() : Moonfall(spr_fallenMoon, layer::moon) {}

    /// Lightning heralds the moon, nine strokes in all.
    void addSpark();

private:
    void onCreate() override;
    void onStep() override;
    void onCollisions() override;
    void strikeGround();
    void addSpark(double x);
    void addSmallBeam(double x) const;

    bool Bounced = false;
    bool Landed = false;
    int Sparks = 0;
    Alarm secondBeam{this, [this] { addSmallBeam(50); }};
    Alarm thirdBeam{this, [this] { addSmallBeam(150); }};
    Alarm secondSpark{this, [this] { addSpark(); }};
    Alarm thirdSpark{this, [this] { addSpark(); }};
    Alarm push{this, [this] { velocity.x -= 0.1 * state().GroundSpeed; }};
};

/// A shaft of light that swells and dies away.
class moonBeam : public Moonfall {
public:
    explicit moonBeam(bool small)
        : Moonfall(small ? spr_moonBeamSmall : spr_moonBeamLarge, layer::flash), Small(small) {
        alpha = 0;
    }

private:
    void onCreate() override;
    void onStep() override;

    bool Small;
    bool Dimming = false;
};

class moonSpark : public Moonfall {
public:
    moonSpark() : Moonfall(spr_moonSpark, layer::flash) { frameSpeed = 0.5; }

private:
    void onCreate() override;
    void passOn();

    Alarm lifetime{this, [this] { passOn(); }};
};

class moonImpact : public Moonfall {
public:
    moonImpact() : Moonfall(spr_moonImpact, layer::flash) {}

private:
    void onStep() override { fadeAway(0.05); }
};

/// The dust at the moon's foot.
class moonRolling : public Moonfall {
public:
    moonRolling() : Moonfall(spr_moonRolling, layer::effect) { alpha = 0.7; }

private:
    void onStep() override;
};

} // namespace game
