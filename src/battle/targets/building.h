#pragma once

#include "battle/targets/destructible.h"

namespace game {

/// A building brings company: a chopper, a firework, and where they crowd together, a city light.
class building : public destructible {
public:
    building() : destructible(spr_building1, layer::building) {}

protected:
    virtual void bringCompany();
    virtual void lightTheBlock();
    void onWrecked() override;

private:
    void onCreate() override;
    void onDraw(Canvas& canvas) override;

    const Piece* piece = nullptr;
    Handle<Instance> Spotlight;
};

class destroyBuilding : public GroundEffect {
public:
    destroyBuilding() : GroundEffect(spr_destroyBuilding, layer::debris, 0) {}

private:
    void onCreate() override;
};

/// Sweeps the sky over a building. Only made while SpotlightsOn, which nothing switches on.
class spotlight : public Scrolling {
public:
    spotlight() : Scrolling(spr_spotlight, layer::cityGlow) {}

private:
    void onCreate() override;
    void turn();

    double InitialAngle = 0;
    int sense = 1;
    Alarm sweep{this, [this] { turn(); }};
    Alarm edgeCheck{this, [this] {
                        if (leftTheScreen(160)) destroy();
                    }};
};

} // namespace game
