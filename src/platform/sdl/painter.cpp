/*
 * Turns one frame's list of draws into SDL geometry, in the order of the list, so that later draws
 * lie over earlier ones. Draws are given in logical units: vertex() multiplies them by the scale
 * that paint() takes from the output's size, and the viewport does the centring. Sprites, texts,
 * lines and fans all end in fan(), as triangles. Pictures are loaded for the whole list before the
 * first is drawn, while lettered text is kept here from one frame to the next for as long as it is
 * drawn.
 */
#include "platform/sdl/painter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::sdl {
namespace {

constexpr Rect screen{0, 0, screenWidth, screenHeight};

// Red is the lowest byte of a colour, so 0x0000ff is pure red. An alpha outside 0 to 1 is clamped,
// as the cast to a byte would wrap it round.
SDL_Color toSdl(Colour colour, double alpha) {
    const auto channel = [colour](int shift) { return static_cast<Uint8>(colour >> shift & 0xff); };
    return {channel(0), channel(8), channel(16), static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255))};
}

/// Where a point of a frame lies on the frame's texture.
Vec2 uvOf(const Picture& picture, Vec2 point) {
    const Rect& area = picture.area;
    return {std::clamp((point.x - area.left) / area.width(), 0.0, 1.0),
            std::clamp((point.y - area.top) / area.height(), 0.0, 1.0)};
}

Vec2 rounded(Vec2 point) { return {std::round(point.x), std::round(point.y)}; }

} // namespace

// The tighter of the two directions sets the scale. A side of 0 counts as 1, which keeps the scale
// above zero for the divisions by it.
Letterbox::Letterbox(int width, int height)
    : scale(std::min(1.0 * std::max(width, 1) / screenWidth, 1.0 * std::max(height, 1) / screenHeight)) {
    const auto viewWidth = static_cast<int>(std::lround(screenWidth * scale));
    const auto viewHeight = static_cast<int>(std::lround(screenHeight * scale));
    view = {(width - viewWidth) / 2, (height - viewHeight) / 2, viewWidth, viewHeight};
}

void Painter::paint(std::span<const Draw> draws) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const Letterbox letterbox(width, height);
    // Letters are rasterised for one scale, so a new one makes all of them stale. The member must
    // hold the new scale before prepare(), letter() and vertex() use it.
    if (std::exchange(scale, letterbox.scale) != letterbox.scale) texts.clear();

    pictures.prepare(draws, scale);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // From here on vertices count from the view's corner, so no draw adds the centring itself.
    SDL_RenderSetViewport(renderer, &letterbox.view);
    for (const Draw& draw : draws) std::visit([this](const auto& each) { paint(each); }, draw);
    SDL_RenderSetViewport(renderer, nullptr);

    // What no draw of this frame marked is dropped; the marks left are then cleared for the next
    // frame.
    std::erase_if(texts, [](const auto& entry) { return !entry.second.drawn; });
    for (auto& [key, text] : texts) text.drawn = false;
}

void Painter::forgetTextures() {
    pictures.clear();
    texts.clear();
}

void Painter::paint(const SpriteDraw& draw) {
    const Picture& picture = pictures.get(*draw.sprite, draw.frame);
    const Rect& area = picture.area;
    // The crop is a point of the frame, like the area, and cuts only from the right and the
    // bottom.
    const Rect shown{area.left, area.top, std::min(area.right, draw.crop.x), std::min(area.bottom, draw.crop.y)};
    if (!picture.texture || shown.width() <= 0 || shown.height() <= 0) return;
    if (!Shape::box(shown.moved(draw.sprite->origin * -1)).placed(draw.placement).bounds().overlaps(screen)) return;

    std::array<SDL_Vertex, 4> quad{};
    std::ranges::transform(shown.corners(), quad.begin(), [&](Vec2 corner) {
        return vertex(draw.placement.apply(corner - draw.sprite->origin), toSdl(draw.tint, draw.alpha),
                      uvOf(picture, corner));
    });
    // Blending can be spared only where neither the picture nor the draw lets anything through.
    const SDL_BlendMode covering = picture.opaque && draw.alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    fan(picture.texture.get(), draw.additive ? SDL_BLENDMODE_ADD : covering, quad);
}

void Painter::paint(const TextDraw& draw) {
    const TextStyle& style = draw.style;
    // Colour, alpha, outline and position are not in the key, so a text that fades or moves keeps
    // its lettering. Whatever changes the letters or their layout must be in it.
    const auto [entry, isNew] =
        texts.try_emplace({draw.text, style.font, style.titleFont, style.singleBlanks, style.align, style.anchor,
                           style.wrapWidth, style.lineSpacing, style.roomFrom, style.roomTo});
    CachedText& text = entry->second;
    if (isNew) text.lines = letter({draw.text, {}, style});
    text.drawn = true;

    if (style.outlined) {
        // The stamps overlap and add up, so the alpha is squared to let the outline fade ahead of
        // the letters: at alpha 0.5 each stamp has 0.7 * 0.25 = 0.175.
        for (const Vec2 offset : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}, Vec2{0, 2}}) {
            stamp(text, draw.at + offset, toSdl(black, 0.7 * style.alpha * style.alpha), SDL_BLENDMODE_BLEND);
        }
    }
    stamp(text, draw.at, toSdl(style.colour, style.alpha), style.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

void Painter::stamp(const CachedText& text, Vec2 at, SDL_Color colour, SDL_BlendMode blend) {
    const Vec2 origin = rounded(at * scale); // On whole device pixels, so that the letters stay sharp.
    for (const Lettering& line : text.lines) {
        std::array<SDL_Vertex, 4> quad{};
        std::ranges::transform(Rect{0, 0, 1, 1}.corners(), quad.begin(), [&](Vec2 uv) {
            const Vec2 pixel = origin + line.corner + Vec2{uv.x * line.size.x, uv.y * line.size.y};
            return vertex(pixel * (1 / scale), colour, uv);
        });
        fan(line.texture.get(), blend, quad);
    }
}

// Two strips that fade away from the middle make a smooth line at any angle.
void Painter::paint(const LineDraw& draw) {
    // In logical units: 1.25 at scale 1, and 1 at scale 2, which is two device pixels.
    const double halfWidth = (scale + 1) / 2 / scale + 0.25;
    const SDL_Color solid = toSdl(draw.colour, 1);
    const SDL_Color clear = toSdl(draw.colour, 0);
    for (const double side : {-90, 90}) {
        const Vec2 out = polar(halfWidth, direction(draw.from, draw.to) + side);
        const std::array strip{vertex(draw.from, solid), vertex(draw.to, solid), vertex(draw.to + out, clear),
                               vertex(draw.from + out, clear)};
        fan(nullptr, SDL_BLENDMODE_BLEND, strip);
    }
}

void Painter::paint(const FanDraw& draw) {
    const Picture& picture = pictures.get(*draw.sprite, 0);
    if (!picture.texture) return;
    std::vector<SDL_Vertex> vertices;
    for (const auto& [at, uv] : draw.vertices) vertices.push_back(vertex(at, toSdl(white, 1), uv));
    fan(picture.texture.get(), SDL_BLENDMODE_BLEND, vertices);
}

std::vector<Painter::Lettering> Painter::letter(const TextDraw& draw) {
    std::vector<Lettering> lines;
    for (const TextLine& line : layOut(draw, fonts).lines) {
        const Font& font = *line.font;
        // The layout measured the font much enlarged, and its ascent at the real scale may differ.
        // With 12.5 against 12 the line moves down by 0.5, which keeps its baseline in place.
        const double toBaseline = fonts.ascent(font) - fonts.ascent(font, scale);
        // An empty line has no surface, and an absurdly long one no texture. Neither is worth stopping for.
        const Owned<SDL_Surface> surface(fonts.rasterise(font, line.text, scale));
        Owned<SDL_Texture> texture(surface ? SDL_CreateTextureFromSurface(renderer, surface.get()) : nullptr);
        if (!texture) continue;
        lines.push_back({std::move(texture),
                         rounded(Vec2{line.box.left, line.box.top + toBaseline} * scale),
                         {1.0 * surface->w, 1.0 * surface->h}});
    }
    return lines;
}

SDL_Vertex Painter::vertex(Vec2 logical, SDL_Color colour, Vec2 uv) const {
    const auto point = [](Vec2 v) { return SDL_FPoint{static_cast<float>(v.x), static_cast<float>(v.y)}; };
    return {point(logical * scale), colour, point(uv)};
}

void Painter::fan(SDL_Texture* texture, SDL_BlendMode blend, std::span<const SDL_Vertex> vertices) {
    const auto count = static_cast<int>(vertices.size());
    std::vector<int> indices;
    // Four vertices give the triangles 0, 1, 2 and 0, 2, 3, so the vertices must go round the
    // shape in order.
    for (int i = 2; i < count; ++i) indices.insert(indices.end(), {0, i - 1, i});

    // SDL takes the blend mode from the texture, or from the renderer where there is none. It is
    // set on each call, since one texture may be drawn in several modes.
    if (texture) SDL_SetTextureBlendMode(texture, blend);
    else SDL_SetRenderDrawBlendMode(renderer, blend);
    SDL_RenderGeometry(renderer, texture, vertices.data(), count, indices.data(), static_cast<int>(indices.size()));
}

} // namespace platform::sdl
