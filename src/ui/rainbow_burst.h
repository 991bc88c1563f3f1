#pragma once

#include "ui/actor.h"

namespace game {

/// Flies out, slows to a stop, then sinks and fades.
class rainbowStar : public Actor {
public:
    explicit rainbowStar(double heading) : rainbowStar(heading, 15, 1) {}

protected:
    rainbowStar(double heading, double speed, double size);

private:
    void onCreate() override;
    void onStep() override;

    double heading;
    double speed;
    bool Falling = false;
};

class rainbowStarSmall : public rainbowStar {
public:
    explicit rainbowStarSmall(double heading) : rainbowStar(heading, 7, 0.5) {}
};

/// Throws sixteen stars from a point, one a frame, for as long as its owner lives.
template <class Star> class RainbowBurst {
public:
    /// The stars fly at their own depth, or at the one given.
    explicit RainbowBurst(Actor* owner, std::optional<int> depth = {})
        : owner(*owner), depth(depth), next(owner, [this] { throwStar(); }) {}

    /// The first star leaves at once.
    void launch(Vec2 from, int framesToSecondStar) {
        origin = from;
        throwStar();
        next.repeat(1, framesToSecondStar);
    }

private:
    static constexpr std::array headings{90, 225, 180, 135, 360, 315, 270, 45, 110, 245, 200, 155, 20, 335, 65, 290};

    void throwStar() {
        Star& star = owner.create<Star>(origin, headings.at(StarNumber++));
        if (depth) star.depth = *depth;
        if (StarNumber == headings.size()) next.stop();
    }

    Actor& owner;
    std::optional<int> depth;
    Alarm next;
    Vec2 origin;
    std::size_t StarNumber = 0;
};

} // namespace game
