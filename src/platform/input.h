#pragma once

#include "platform/geometry.h"

#include <deque>
#include <optional>

namespace platform {

/// What the player does in one frame.
struct Input {
    enum class Action { none, press, release, back };

    Action action = Action::none;
    std::optional<Vec2> pointer{}; ///< Where the pointer now is, if that is news.

    static Input press(Vec2 at) { return {Action::press, at}; }
    static Input move(Vec2 to) { return {Action::none, to}; }
    static Input release(Vec2 at) { return {Action::release, at}; }
    static Input back() { return {Action::back}; }
};

/// Deals out a window's events one action to a frame, so that the quickest click still has a press and a release.
class InputQueue {
public:
    void push(const Input& input) { waiting.push_back(input); }

    Input next() {
        Input merged;
        for (; !waiting.empty() && merged.action == Input::Action::none; waiting.pop_front()) {
            merged.action = waiting.front().action;
            if (waiting.front().pointer) merged.pointer = waiting.front().pointer;
        }
        return merged;
    }

private:
    std::deque<Input> waiting;
};

} // namespace platform
