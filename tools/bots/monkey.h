#pragma once

#include "drive/session.h"

namespace game {

/// Taps, drags and presses the back key at random. Half its touches are aimed at something, so that it gets
/// to every corner of the game.
class Monkey {
public:
    Monkey(Session& session, std::uint64_t seed) : session(session), random(seed) {}

    void act();

private:
    Vec2 somewhere();

    Session& session;
    Random random;
};

} // namespace game
