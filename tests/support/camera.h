#pragma once

#include "drive/session.h"
#include "platform/canvas.h"
#include "platform/geometry.h"
#include "platform/sdl/window.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace game {

/// A frame rendered through the game's own painter, at twice the logical size, read back as RGB.
class Shot {
public:
    static constexpr int zoom = 2;

    explicit Shot(std::vector<std::uint8_t> rgb) : rgb(std::move(rgb)) {}

    SDL_Color at(int x, int y) const; ///< In physical pixels.
    /// Perceived lightness, 0 to 255, at a physical pixel.
    double luma(int x, int y) const;
    /// The mean colour over a logical area.
    SDL_Color mean(const Rect& area) const;
    /// How much two renderings differ over a logical area, from 0 to 255.
    double difference(const Shot& other, const Rect& area) const;

private:
    std::vector<std::uint8_t> rgb;
};

/// Perceived lightness of a colour, 0 to 255.
double luma(SDL_Color colour);

/// Renders a frame's drawing, or the same without one sprite, and reads its pixels back.
/// The test presets have the software rasteriser draw on the calling thread (LP_NUM_THREADS=0): its workers,
/// let go of as the process ends, could race the leak checker's stop of every thread.
class Camera {
public:
    /// What is left out is drawn as if it were not there.
    Shot shoot(std::span<const Draw> draws, const std::function<bool(const SpriteDraw&)>& leftOut = {});

private:
    sdl::Window window{{.assets = assetFolder(),
                        .mode = sdl::Window::Mode::offscreen,
                        .width = Shot::zoom * screenWidth,
                        .height = Shot::zoom * screenHeight}};
};

} // namespace game
