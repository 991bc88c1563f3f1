#pragma once

#include "battle/pausable.h"

// What lies behind the ground.
namespace game {

/// A screen-wide picture that repeats for ever: each tile makes the next as it reaches the left edge.
class Panorama : public Scrolling {
public:
    using Scrolling::Scrolling;

protected:
    virtual Panorama& makeSuccessor(Vec2 at) = 0;

private:
    void onStep() override;

    bool NextSpawned = false;
};

class background : public Panorama {
public:
    background() : Panorama(spr_background, layer::sky, 3) {}

private:
    Panorama& makeSuccessor(Vec2 at) override { return create<background>(at); }
    void onDraw(Canvas& canvas) override;
};

class hills : public Panorama {
public:
    hills() : Panorama(spr_hills, layer::hills, 2) {}

private:
    Panorama& makeSuccessor(Vec2 at) override { return create<hills>(at); }
    void onDraw(Canvas& canvas) override;
};

} // namespace game
