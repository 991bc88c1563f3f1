#pragma once

#include "battle/targets/destructible.h"

namespace game {

/// Stands beside a building, goes up a few seconds after it comes into view, and bursts among the stars.
class fireworkBody : public destructible {
public:
    fireworkBody() : destructible(spr_fireworkBody, layer::firework) {}

    void launch(double heading, double speed);

protected:
    /// Lights the fuse, when the time has come.
    virtual void considerLaunch();
    virtual void burst();

private:
    void onStep() override;
    void onWrecked() override;
    void onDraw(Canvas& canvas) override;
    void launchAtRandom();

    bool CountingDown = false;
    bool Launched = false;
    Alarm fuse{this, [this] { launchAtRandom(); }};
    Alarm flight{this, [this] { burst(); }};
};

/// In its first moments it wipes out the untapped stars that it touches. Then it sinks and fades.
class fireworkExplosion : public Scrolling {
public:
    fireworkExplosion() : Scrolling(spr_fireworkExplosion, layer::effect) { frameSpeed = 0.4; }

private:
    void onCreate() override;
    void onStep() override;
    void onCollisions() override;
    void onAnimationEnd() override;
    void onDraw(Canvas& canvas) override;

    Colour Color = white;
    bool Falling = false;
    Alarm bloom{this, [this] { Falling = true; }};
};

class fireworkExplosionFlash : public pausable {
public:
    explicit fireworkExplosionFlash(Colour tint) : pausable(spr_fireworkExplosionFlash, layer::flash), tint(tint) {}

private:
    void onCreate() override { lifetime.start(4); }
    void onDraw(Canvas& canvas) override { canvas.sprite(*sprite, position, {.tint = tint, .additive = true}); }

    Colour tint;
    Alarm lifetime{this, [this] { destroy(); }};
};

} // namespace game
