#pragma once

#include "platform/canvas.h"
#include "platform/sdl/sdl.h"

#include <filesystem>
#include <map>

namespace platform::sdl {

/// A sprite's frame on the graphics card, less its empty margins.
struct Picture {
    Owned<SDL_Texture> texture; ///< Null for an empty frame.
    Rect area;                  ///< What the texture covers, in logical pixels from the frame's top left corner.
    bool opaque = false;
    std::int64_t lastDrawn = 0;
};

/// Loads frames when they are first drawn and lets go of those that no longer are.
class Pictures {
public:
    Pictures(SDL_Renderer* renderer, std::filesystem::path assets);

    /// Once a frame, before drawing: has every picture in the list ready, in as much detail as the scale needs.
    void prepare(std::span<const Draw> draws, double scale);
    const Picture& get(const Sprite& sprite, int frame) const { return loaded.at({&sprite, frame}); }
    void clear() { loaded.clear(); }

private:
    using Key = std::pair<const Sprite*, int>;

    struct Request {
        Key key;
        bool keepMargins; ///< A fan spreads its texture over the whole frame.
    };

    void load(const std::vector<Request>& requests);

    SDL_Renderer* renderer;
    std::filesystem::path assets;
    std::map<Key, Picture> loaded;
    std::int64_t now = 0;
    bool enlarged = false;
};

/// A baked frame, as RGBA bytes, at its baked zoom or at 1.
Owned<SDL_Surface> readFrame(const std::filesystem::path& assets, const Sprite& sprite, int frame, int zoom);

} // namespace platform::sdl
