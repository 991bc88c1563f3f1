#pragma once

#include "platform/sdl/fonts.h"
#include "platform/sdl/pictures.h"

namespace platform::sdl {

/// Where the logical screen lies in a window: as large as fits, and centred.
struct Letterbox {
    Letterbox(int width, int height);

    Vec2 toLogical(Vec2 pixel) const { return (pixel - Vec2{1.0 * view.x, 1.0 * view.y}) * (1 / scale); }

    double scale;
    SDL_Rect view;
};

/// Paints draw lists with an SDL renderer, at whatever size its output has.
class Painter {
public:
    Painter(SDL_Renderer* renderer, const std::filesystem::path& assets)
        : renderer(renderer), pictures(renderer, assets), fonts(assets) {}

    void paint(std::span<const Draw> draws);
    /// After the graphics card has lost its textures.
    void forgetTextures();

private:
    struct Lettering {
        Owned<SDL_Texture> texture;
        Vec2 corner; ///< In device pixels from the text's point.
        Vec2 size;
    };

    struct CachedText {
        std::vector<Lettering> lines;
        bool drawn = false;
    };

    using TextKey =
        std::tuple<std::string, const Font*, const Font*, bool, Align, Anchor, double, double, double, double>;

    void paint(const SpriteDraw& draw);
    void paint(const TextDraw& draw);
    void paint(const LineDraw& draw);
    void paint(const FanDraw& draw);

    std::vector<Lettering> letter(const TextDraw& draw);
    void stamp(const CachedText& text, Vec2 at, SDL_Color colour, SDL_BlendMode blend);
    SDL_Vertex vertex(Vec2 logical, SDL_Color colour, Vec2 uv = {}) const;
    void fan(SDL_Texture* texture, SDL_BlendMode blend, std::span<const SDL_Vertex> vertices);

    SDL_Renderer* renderer;
    Pictures pictures;
    Fonts fonts;
    std::map<TextKey, CachedText> texts;
    double scale = 0;
};

} // namespace platform::sdl
