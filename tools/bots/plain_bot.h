#pragma once

#include "drive/session.h"

namespace game {

/// A player with no eye for colour, who only ever touches the screen. In a night it taps the leftmost star,
/// three times a second at most. Elsewhere it closes boxes, follows the tutorial's markers and heads for the
/// next battle.
class PlainBot {
public:
    explicit PlainBot(Session& session) : session(session) {}

    /// Makes one move, or waits. Either takes a third of a second.
    void act();

    /// Acts until the condition holds. False when it still does not after so many frames.
    bool playUntil(const std::function<bool()>& done, std::int64_t frameLimit);

private:
    const Instance* boxToAnswer();
    std::optional<Vec2> nextTap();
    std::optional<Vec2> tapInBattle();
    std::optional<Vec2> wayOnward();

    /// The first instance of these kinds, tried in order, that is unlocked and there to be touched.
    template <class... Kinds> const Instance* usable();

    Session& session;
};

} // namespace game
