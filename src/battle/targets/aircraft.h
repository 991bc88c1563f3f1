#pragma once

#include "battle/targets/destructible.h"

namespace game {

/// A target in the air. On a planet whose collectible is of its kind, every one is the collectible.
class aircraft : public destructible {
public:
    /// Orbs burst only on one that is ready.
    bool Ready = false;

protected:
    aircraft(PieceKind kind, const Sprite& shape) : destructible(shape, layer::aircraft), kind(kind) { mask = &shape; }

    /// It flies by its own engines.
    void matchGroundSpeed() override {}
    void onCreate() override;
    void payAndRecord(int points);

    const Piece* piece = nullptr;

private:
    void onDraw(Canvas& canvas) override;

    PieceKind kind;
};

/// Bobs over the buildings, patrolling a little faster and a little slower than the ground.
class chopper : public aircraft {
public:
    chopper() : aircraft(PieceKind::chopper, spr_chopper1) {}

private:
    void onCreate() override;
    void onCollisions() override;
    void onWrecked() override;
    void turnBack(double framesToNextTurn);
    void bob();

    double MoveSpeed = 0.25;
    int lift = 0;
    bool GoingUp = true;
    Alarm turn{this, [this] { turnBack(seconds(random().whole(2, 6))); }};
    Alarm hover{this, [this] { bob(); }};
};

/// Crosses the sky from one side to the other.
class jet : public aircraft {
public:
    explicit jet(double speed) : aircraft(PieceKind::jet, spr_jet1), MoveSpeed(speed) {}

private:
    void onCreate() override;
    bool outOfPlay() const override { return leftTheScreen(30) || position.x >= 830; }
    void onWrecked() override;
    void setOff();

    double MoveSpeed;
    Handle<Instance> Trail;
    Alarm start{this, [this] { setOff(); }};
};

class contrail : public pausable {
public:
    explicit contrail(double speed);

private:
    void onCreate() override { edgeCheck.repeat(seconds(1)); }
    void onStep() override { sprite = state().GameOver ? &spr_contrailDay : &spr_contrail; }
    void onDestroy() override;

    Alarm edgeCheck{this, [this] {
                        if (leftTheScreen(230) || position.x >= 1030) destroy();
                    }};
};

class destroyChopper : public OneShot<pausable> {
public:
    destroyChopper() : OneShot(spr_destroyChopper, layer::debris, 0.4) {}
};

class destroyJet : public OneShot<pausable> {
public:
    destroyJet() : OneShot(spr_destroyJet, layer::debris, 0.4) {}
};

class destroyContrail : public OneShot<pausable> {
public:
    destroyContrail() : OneShot(spr_destroyContrail, layer::contrail, 0.4) {}
};

} // namespace game
