#pragma once

#include <functional>

namespace platform {

/// Seconds since 1970 began, in UTC. Saves use 0 for "never".
using DateTime = double;

/// Tells the time of day.
using Clock = std::function<DateTime()>;

constexpr double hours(double count) { return count * 3600; }
constexpr double days(double count) { return hours(count * 24); }

} // namespace platform
