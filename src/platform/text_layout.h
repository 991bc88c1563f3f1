#pragma once

#include "platform/canvas.h"

namespace platform {

/// Measures text in logical pixels, the same for every window size.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual double width(const Font& font, const std::string& line) = 0;
    virtual double lineHeight(const Font& font) = 0;
};

struct TextLine {
    std::string text;
    Rect box;
    const Font* font = nullptr;
};

struct TextLayout {
    std::vector<TextLine> lines;
    Rect box;
};

/// Breaks a text into lines and places them. Each paragraph takes as many lines as filling one after another would,
/// set as evenly as the wrap width allows, and ends on more than one word where it can. A word wider than the wrap
/// width gets a line to itself. The whole is then moved sideways into the style's room, if it needs to be.
TextLayout layOut(const TextDraw& draw, TextMetrics& metrics);

} // namespace platform
