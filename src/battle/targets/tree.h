#pragma once

#include "battle/targets/destructible.h"

namespace game {

class tree : public destructible {
public:
    /// How far below the surface a regrown tree starts.
    static constexpr int growth = 30;

    tree() : destructible(spr_tree1, layer::tree) {}

    /// Rises out of the ground, a pixel a frame.
    void grow() { growthLeft = growth; }

private:
    void onCreate() override;
    void onStep() override;
    void onWrecked() override;
    void onDraw(Canvas& canvas) override;

    static constexpr double moonlit = 2; ///< The frame of the moon's light on the picture.

    const Piece* piece = nullptr;
    int growthLeft = 0;
};

class destroyTree : public GroundEffect {
public:
    destroyTree() : GroundEffect(spr_destroyTree, layer::debris, 0) {}

private:
    void onCreate() override;
};

} // namespace game
