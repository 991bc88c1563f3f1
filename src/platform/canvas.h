#pragma once

#include "platform/assets.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace platform {

/// Red in the low byte and blue in the high one, as saves store it.
using Colour = std::int32_t;

constexpr Colour rgb(int red, int green, int blue) { return red | green << 8 | blue << 16; }

inline constexpr Colour white = rgb(255, 255, 255);
inline constexpr Colour black = rgb(0, 0, 0);

/// How a sprite is drawn.
struct Look {
    double frame = 0; ///< Wraps around the sprite's frame count.
    Vec2 scale{1, 1};
    double angle = 0;
    Colour tint = white;
    double alpha = 1;
    double glow = 0; ///< Strength of a second, additive pass; 0 for none.
    bool additive = false;
    std::optional<Vec2> crop{}; ///< Shows only this much of the frame, from its top left corner.
};

enum class Align { left, centre, right };
enum class Anchor { top, middle, bottom };

/// How a text is drawn. A "#" in the text breaks the line.
struct TextStyle {
    const Font* font = nullptr;
    Align align = Align::left;
    Anchor anchor = Anchor::top;
    double wrapWidth = 0;   ///< 0 never wraps.
    double lineSpacing = 0; ///< 0 takes the font's own.
    Colour colour = white;
    double alpha = 1;
    bool additive = false;
    bool outlined = false;
    const Font* titleFont = nullptr; ///< Sets the first paragraph, up to the first "#", in this font; null for none.
    bool singleBlanks = false;       ///< Shows each run of blanks as one, and none at either end of a paragraph.
    /// The stretch across, from the text's point, that the text stands in: a text that would reach out of it is moved
    /// sideways as little as it takes, and one wider than all of it is centred on it.
    double roomFrom = -std::numeric_limits<double>::infinity();
    double roomTo = std::numeric_limits<double>::infinity();

    /// With a dark edge, to be read over anything.
    constexpr TextStyle withOutline() const {
        TextStyle result = *this;
        result.outlined = true;
        return result;
    }

    /// As an entry with a title: the title in its own font, then prose with its blanks evened out.
    constexpr TextStyle titled(const Font& title) const {
        TextStyle result = *this;
        result.titleFont = &title;
        result.singleBlanks = true;
        return result;
    }

    constexpr TextStyle wrapped(double width, double spacing) const {
        TextStyle result = *this;
        result.wrapWidth = width;
        result.lineSpacing = spacing;
        return result;
    }

    /// Kept from `from` to `to` across, measured from the text's point.
    constexpr TextStyle within(double from, double to) const {
        TextStyle result = *this;
        result.roomFrom = from;
        result.roomTo = to;
        return result;
    }

    constexpr TextStyle coloured(Colour newColour, double newAlpha = 1) const {
        TextStyle result = *this;
        result.colour = newColour;
        result.alpha = newAlpha;
        return result;
    }
};

struct SpriteDraw {
    const Sprite* sprite;
    int frame;
    Placement placement;
    Vec2 crop;
    Colour tint;
    double alpha;
    bool additive;
};

struct TextDraw {
    std::string text;
    Vec2 at;
    TextStyle style;
};

struct LineDraw {
    Vec2 from;
    Vec2 to;
    Colour colour;
};

struct FanVertex {
    Vec2 at;
    Vec2 uv; ///< From (0, 0) to (1, 1) across the sprite's first frame.
};

struct FanDraw {
    const Sprite* sprite;
    std::vector<FanVertex> vertices;
};

using Draw = std::variant<SpriteDraw, TextDraw, LineDraw, FanDraw>;

/// One frame's drawing, back to front. Instances append to it; a renderer shows it and tests read it.
class Canvas {
public:
    void sprite(const Sprite& sprite, Vec2 at, const Look& look = {});
    void text(std::string text, Vec2 at, const TextStyle& style);
    void line(Vec2 from, Vec2 to, Colour colour);
    void fan(const Sprite& sprite, std::vector<FanVertex> vertices);

    void clear() { list.clear(); }
    std::span<const Draw> draws() const { return list; }

private:
    std::vector<Draw> list;
};

} // namespace platform
