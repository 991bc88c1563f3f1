#pragma once

#include "platform/geometry.h"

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
