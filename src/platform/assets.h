#pragma once

#include "platform/geometry.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

// What the rules know of an asset. None of these holds pixels or samples, so a game runs without loading any.
namespace platform {

inline constexpr int framesPerSecond = 30;

/// A duration in frames.
constexpr double seconds(double count) { return count * framesPerSecond; }

/// How the build turns a sprite's frames into files.
struct Baking {
    int zoom = 2;  ///< Pixels to the logical pixel.
    int bands = 1; ///< Files to a frame, from top to bottom.
};

struct Sprite {
    std::string_view name;
    int width;
    int height;
    int frames;
    Vec2 origin;
    Shape shape;
    Baking baking{};

    /// One frame's extent around the origin.
    constexpr Rect area() const { return {-origin.x, -origin.y, width - origin.x, height - origin.y}; }
    /// The frame shown for an animation's position, which wraps around the count.
    constexpr int frameAt(double position) const {
        return std::max(0, static_cast<int>(position + tolerance)) % frames;
    }
};

/// Where a sprite's frames are painted at least half opaque, in logical pixels: for each frame and each row from
/// its top, runs of columns from the frame's left edge. The build traces it from the baked pictures.
struct Outline {
    struct Run {
        std::int16_t from; ///< The first column painted.
        std::int16_t to;   ///< The first column past the run.
    };

    const Sprite* sprite;
    std::span<const std::uint32_t> rows; ///< Where each row's runs begin in `runs`, frame after frame; then the end.
    std::span<const Run> runs;

    /// Whether the point, measured from the frame's top left corner, is painted in that frame.
    bool paints(int frame, Vec2 point) const;
};

struct Sound {
    std::string_view name;
    double seconds;
};

struct Font {
    std::string_view name;
    std::string_view file;
    int pixels;
};

} // namespace platform
