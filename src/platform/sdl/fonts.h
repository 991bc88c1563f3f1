#pragma once

#include "platform/text_layout.h"

#include <filesystem>
#include <memory>

struct SDL_Surface;

namespace platform::sdl {

/// The game's fonts: measures text, and rasterises it for a window's real size. Needs no display.
class Fonts final : public TextMetrics {
public:
    explicit Fonts(const std::filesystem::path& assets);
    ~Fonts() override;

    double width(const Font& font, const std::string& line) override;
    double lineHeight(const Font& font) override;

    /// White letters at `scale` device pixels to the logical one, or null for none. The caller frees it.
    SDL_Surface* rasterise(const Font& font, const std::string& line, double scale);
    /// How far below the top of its line a text stands, at that scale.
    double ascent(const Font& font, double scale);
    double ascent(const Font& font);

private:
    struct Faces;
    std::unique_ptr<Faces> faces;
};

} // namespace platform::sdl
