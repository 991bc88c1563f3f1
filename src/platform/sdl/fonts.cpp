#include "platform/sdl/fonts.h"

#include "platform/asset_files.h"
#include "platform/sdl/sdl.h"

#include <cmath>
#include <map>

namespace platform::sdl {
namespace {

/// Text is measured this much enlarged, where rounding to pixels no longer matters.
constexpr double measuringScale = 8;

/// A window being dragged to a new size passes through many; only so many faces are kept.
constexpr std::size_t maxFaces = 48;

} // namespace

struct Fonts::Faces {
    TTF_Font* at(const Font& font, double scale) {
        // SDL_ttf takes whole point sizes, so fractional scales go in as the resolution.
        const auto dpi = static_cast<unsigned>(std::max(1L, std::lround(72 * scale)));
        if (const auto found = open.find({&font, dpi}); found != open.end()) return found->second.get();

        if (open.size() >= maxFaces) open.clear();
        auto file = files.find(&font);
        if (file == files.end()) file = files.emplace(&font, readAsset(assets, fileOf(font))).first;
        const std::string& bytes = file->second;
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Owned<TTF_Font> face =
            own(TTF_OpenFontDPIRW(stream, 1, font.pixels, dpi, dpi), "cannot load " + (assets / fileOf(font)).string());
        TTF_SetFontHinting(face.get(), TTF_HINTING_LIGHT_SUBPIXEL);
        return open.emplace(std::pair(&font, dpi), std::move(face)).first->second.get();
    }

    std::filesystem::path assets;
    /// Each font file as read, which its faces go on reading from.
    std::map<const Font*, std::string> files;
    std::map<std::pair<const Font*, unsigned>, Owned<TTF_Font>> open;
};

Fonts::Fonts(const std::filesystem::path& assets) : faces(std::make_unique<Faces>()) {
    if (TTF_Init() != 0) fail("cannot start the font library");
    faces->assets = assets;
}

Fonts::~Fonts() {
    faces.reset();
    TTF_Quit();
}

double Fonts::width(const Font& font, const std::string& line) {
    int pixels = 0;
    if (!line.empty()) TTF_SizeUTF8(faces->at(font, measuringScale), line.c_str(), &pixels, nullptr);
    return pixels / measuringScale;
}

double Fonts::lineHeight(const Font& font) { return TTF_FontHeight(faces->at(font, measuringScale)) / measuringScale; }

SDL_Surface* Fonts::rasterise(const Font& font, const std::string& line, double scale) {
    return TTF_RenderUTF8_Blended(faces->at(font, scale), line.c_str(), {255, 255, 255, 255});
}

double Fonts::ascent(const Font& font, double scale) { return TTF_FontAscent(faces->at(font, scale)) / scale; }

double Fonts::ascent(const Font& font) { return ascent(font, measuringScale); }

} // namespace platform::sdl
