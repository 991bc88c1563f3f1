#pragma once

#include "platform/assets.h"

#include <chrono>

namespace platform {

/// Keeps frames on a steady beat. Time lost in a stall is written off rather than raced for.
class FramePacer {
public:
    using Time = std::chrono::steady_clock::time_point;
    static constexpr auto period = std::chrono::nanoseconds(std::chrono::seconds(1)) / framesPerSecond;

    explicit FramePacer(Time start) : due(start) {}

    /// When the next frame should begin, given that this one has just ended.
    Time nextFrame(Time now) { return due = std::max(due + period, now); }

private:
    Time due;
};

} // namespace platform
