#pragma once

#include "battle/hud/floating_score.h"
#include "battle/pausable.h"

namespace game {

/// What a target is hit by. Only a bunker tells them apart.
enum class Blow { star, gas, combo };

/// Anything that can be destroyed for points.
class destructible : public Scrolling {
public:
    /// `spent` belongs to the effect that deals the blow: one effect takes one hit point, however long it touches.
    virtual void takeBlow(Blow /*blow*/, bool& /*spent*/) { destroy(); }

protected:
    using Scrolling::Scrolling;

    /// Pays out and leaves the wreck.
    virtual void onWrecked() = 0;
    virtual bool outOfPlay() const { return leftTheScreen(30); }

    void onCreate() override;
    /// Goes without paying.
    void slipAway();

    /// One of the common pieces of a kind or, on a planet that has one, its collectible.
    const Piece& drawPiece(PieceKind kind) const;
    /// The planet's collectible, if it is of this kind.
    const Piece* collectible(PieceKind kind) const;

private:
    void onDestroy() final;

    bool DestroyedByStar = true;
    Alarm edgeCheck{this, [this] {
                        if (outOfPlay()) slipAway();
                    }};
};

/// An effect that deals a blow to every target it touches.
template <class Base, Blow blow> class Harmful : public Base {
public:
    using Base::Base;

private:
    void onCollisions() override {
        this->template forEachTouching<destructible>(
            [this](destructible& target) { target.takeBlow(blow, HitBunker); });
    }

    bool HitBunker = false;
};

} // namespace game
