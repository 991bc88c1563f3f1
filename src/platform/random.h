#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <utility>

namespace platform {

/// Uniform draws. The standard distributions differ between libraries, so these are our own.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine(seed) {}

    /// A whole number; both bounds are included.
    int whole(int low, int high) { return low + static_cast<int>(unit() * (high - low + 1)); }
    double real(double low, double high) { return low + unit() * (high - low); }
    bool chance(double probability) { return unit() < probability; }
    bool oneIn(int count) { return whole(1, count) == 1; }

    std::size_t index(std::size_t count) { return static_cast<std::size_t>(unit() * static_cast<double>(count)); }
    template <class Items> auto pick(const Items& items) { return std::data(items)[index(std::size(items))]; }

    template <class Items> void shuffle(Items& items) {
        for (std::size_t count = std::size(items); count > 1; --count) std::swap(items[count - 1], items[index(count)]);
    }

private:
    double unit() { return static_cast<double>(engine() >> 11) * 0x1p-53; }

    std::mt19937_64 engine;
};

} // namespace platform
