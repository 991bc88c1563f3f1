#pragma once

#include "battle/targets/destructible.h"

namespace game {

/// The night's big prize. It takes five hits, and marks its planet as beaten for the rest of the sector.
class bunker : public destructible {
public:
    bunker() : destructible(spr_bunker, layer::bunker) {}

    void takeBlow(Blow blow, bool& spent) override;

    int HP = 5;

private:
    void onWrecked() override;
    void onDraw(Canvas& canvas) override;
    void loseHitPoint();
    void corrode();

    Alarm corrosion{this, [this] { corrode(); }};
};

class BunkerSign : public pausable {
public:
    static constexpr Vec2 place{725, 280};

    BunkerSign() : pausable(spr_bunkerNotification, layer::control) { frameSpeed = 0.1; }
};

/// Warns of the bunker until it comes into view.
class bunkerNotification : public BunkerSign {
    void onStep() override;
};

class bunkerHit : public GroundEffect {
public:
    bunkerHit() : GroundEffect(spr_bunkerHit, layer::debris, 0.6) {}

private:
    void onCreate() override;
};

class destroyBunker : public GroundEffect {
public:
    destroyBunker() : GroundEffect(spr_destroyBunker, layer::effect, 0.5) {}
};

} // namespace game
