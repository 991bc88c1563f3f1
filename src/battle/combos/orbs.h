#pragma once

#include "battle/targets/destructible.h"

// The red and the yellow combo.
namespace game {

/// Thrown into the air. From half a second on, it bursts on the ground or on an aircraft.
class Orb : public pausable {
protected:
    Orb(const Sprite& picture, double speed) : pausable(picture, layer::effect) { frameSpeed = speed; }

    virtual void burst() = 0;
    void onCreate() override { arming.start(15); }

private:
    void onStep() override;
    void onCollisions() override;

    bool Ready = false;
    Alarm arming{this, [this] { Ready = true; }};
};

class comboRedOrb : public Orb {
public:
    comboRedOrb() : Orb(spr_comboRedOrb, 0.4) {}

private:
    void onCreate() override;
    void burst() override;
};

class comboYellowOrb : public Orb {
public:
    comboYellowOrb() : Orb(spr_comboYellowOrb, 0.2) {}

private:
    void onCreate() override;
    void burst() override;
};

class comboRedOrbExp : public Harmful<GroundEffect, Blow::combo> {
public:
    comboRedOrbExp() : Harmful(spr_comboRedOrbExp, layer::effect, 0.4) {}
};

class comboYellowOrbExp : public Harmful<GroundEffect, Blow::combo> {
public:
    comboYellowOrbExp() : Harmful(spr_comboYellowOrbExp, layer::effect, 0.5) {}
};

} // namespace game
