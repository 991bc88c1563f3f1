#pragma once

#include "battle/chain.h"

namespace game {

/// A piece of the lightning that STARBOLT and MOONFALL throw.
class extraStarsSpark : public ChainSegment {
public:
    static constexpr const Sprite& picture = spr_extraStarsSpark;

    explicit extraStarsSpark(const Link& link) : ChainSegment(picture, layer::flash, link) {}

private:
    void onCreate() override {
        ChainSegment::onCreate();
        lifetime.start(5);
    }

    Alarm lifetime{this, [this] { destroy(); }};
};

inline void throwBolt(Actor& from, Vec2 to) {
    layChain<extraStarsSpark>(from, distance(from.position, to), direction(from.position, to));
}

} // namespace game
