/*
 * Renders draws to a picture and measures its colours. Camera::shoot has the window save a PNG,
 * loads it again and packs it into rows of RGB bytes without gaps; the methods of Shot rely on
 * that layout. Single pixels are asked for in physical pixels, areas in logical units that are
 * multiplied by the zoom.
 */
#include "support/camera.h"

#include <SDL_image.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace game {
namespace {

constexpr int rowLength = Shot::zoom * screenWidth * 3;

} // namespace

// Three bytes to a pixel, row after row. An index past the end of the bytes throws; an x beyond
// the row's end reads from the next row.
SDL_Color Shot::at(int x, int y) const {
    const auto first = static_cast<std::size_t>(y * rowLength + x * 3);
    return {rgb.at(first), rgb.at(first + 1), rgb.at(first + 2), 255};
}

double luma(SDL_Color colour) { return 0.2126 * colour.r + 0.7152 * colour.g + 0.0722 * colour.b; }

double Shot::luma(int x, int y) const { return game::luma(at(x, y)); }

SDL_Color Shot::mean(const Rect& area) const {
    std::array<double, 3> sum{};
    int count = 0;
    // Left and top are included, right and bottom are not: a logical 10 to 12 covers the pixels 20
    // to 23.
    for (int y = static_cast<int>(area.top * zoom); y < static_cast<int>(area.bottom * zoom); ++y) {
        for (int x = static_cast<int>(area.left * zoom); x < static_cast<int>(area.right * zoom); ++x) {
            const SDL_Color colour = at(x, y);
            sum[0] += colour.r;
            sum[1] += colour.g;
            sum[2] += colour.b;
            ++count;
        }
    }
    // An area without pixels comes out black instead of dividing by zero.
    const auto channel = [&](double total) { return static_cast<Uint8>(std::lround(total / std::max(count, 1))); };
    return {channel(sum[0]), channel(sum[1]), channel(sum[2]), 255};
}

double Shot::difference(const Shot& other, const Rect& area) const {
    double sum = 0;
    int count = 0;
    for (int y = static_cast<int>(area.top * zoom); y < static_cast<int>(area.bottom * zoom); ++y) {
        for (int x = static_cast<int>(area.left * zoom); x < static_cast<int>(area.right * zoom); ++x) {
            const SDL_Color one = at(x, y);
            const SDL_Color two = other.at(x, y);
            sum += std::abs(one.r - two.r) + std::abs(one.g - two.g) + std::abs(one.b - two.b);
            // Each pixel adds three differences, one for each channel, so the mean stays between 0
            // and 255.
            count += 3;
        }
    }
    return sum / count;
}

Shot Camera::shoot(std::span<const Draw> draws, const std::function<bool(const SpriteDraw&)>& leftOut) {
    std::vector<Draw> kept;
    for (const Draw& draw : draws) {
        const auto* each = std::get_if<SpriteDraw>(&draw);
        // Without a filter everything is kept, and draws that are not sprites are kept in any
        // case.
        if (!each || !leftOut || !leftOut(*each)) kept.push_back(draw);
    }
    // Tests run side by side, each in its own process.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("cometide-camera-" + std::to_string(getpid()) + ".png");
    window.saveScreenshot(kept, file);
    SDL_Surface* loaded = IMG_Load(file.c_str());
    // Removed before the check, so that a picture that cannot be loaded leaves no file behind
    // either.
    std::filesystem::remove(file);
    if (!loaded) throw std::runtime_error("no screenshot");
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    std::vector<std::uint8_t> result(static_cast<std::size_t>(rowLength * Shot::zoom * screenHeight));
    for (int row = 0; row < Shot::zoom * screenHeight; ++row) {
        // A surface may pad its rows, so its pitch can exceed rowLength; copying row by row drops
        // the padding.
        std::memcpy(result.data() + static_cast<std::ptrdiff_t>(row) * rowLength,
                    static_cast<Uint8*>(rgb->pixels) + static_cast<std::ptrdiff_t>(row) * rgb->pitch,
                    static_cast<std::size_t>(rowLength));
    }
    SDL_FreeSurface(rgb);
    return Shot(std::move(result));
}

} // namespace game
