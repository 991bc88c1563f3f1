#include "platform/text_layout.h"

#include <algorithm>

namespace platform {
namespace {

constexpr auto npos = std::string::npos;

/// The paragraph with each run of blanks made one, and none at its ends.
std::string evened(const std::string& paragraph) {
    std::string result;
    for (const char each : paragraph) {
        if (each != ' ' || (!result.empty() && result.back() != ' ')) result += each;
    }
    if (!result.empty() && result.back() == ' ') result.pop_back();
    return result;
}

/// Adds a paragraph's lines. Blanks are kept, except those at which a line is broken.
void wrap(const std::string& paragraph, const Font& font, const TextStyle& style, TextMetrics& metrics,
          std::vector<TextLine>& lines) {
    std::size_t start = 0;
    std::size_t fitted = 0;
    for (auto word = paragraph.find_first_not_of(' '); style.wrapWidth > 0 && word != npos;) {
        const std::size_t wordEnd = std::min(paragraph.find(' ', word), paragraph.size());
        if (fitted > start && metrics.width(font, paragraph.substr(start, wordEnd - start)) > style.wrapWidth) {
            lines.push_back({paragraph.substr(start, fitted - start), {}, &font});
            start = word;
        }
        fitted = wordEnd;
        word = paragraph.find_first_not_of(' ', wordEnd);
    }
    lines.push_back({paragraph.substr(start), {}, &font});
}

/// How much of a text's extent lies before its point: none, half or all.
template <class Alignment> double shareBefore(Alignment alignment) { return static_cast<int>(alignment) / 2.0; }

} // namespace

TextLayout layOut(const TextDraw& draw, TextMetrics& metrics) {
    const TextStyle& style = draw.style;
    TextLayout layout;
    for (std::size_t start = 0; start <= draw.text.size();) {
        const std::size_t end = std::min(draw.text.find('#', start), draw.text.size());
        const Font& font = start == 0 && style.titleFont ? *style.titleFont : *style.font;
        const std::string paragraph = draw.text.substr(start, end - start);
        wrap(style.singleBlanks ? evened(paragraph) : paragraph, font, style, metrics, layout.lines);
        start = end + 1;
    }

    // A title's lines stand as far apart as its own font needs; the rest at the style's spacing.
    const auto advance = [&](const TextLine& line) {
        const double own = metrics.lineHeight(*line.font);
        if (line.font != style.font) return std::max(own, style.lineSpacing);
        return style.lineSpacing > 0 ? style.lineSpacing : own;
    };
    double height = metrics.lineHeight(*layout.lines.back().font);
    for (std::size_t i = 0; i + 1 < layout.lines.size(); ++i) height += advance(layout.lines[i]);
    double top = draw.at.y - height * shareBefore(style.anchor);

    layout.box = {draw.at.x, top, draw.at.x, top + height};
    for (TextLine& line : layout.lines) {
        const double width = metrics.width(*line.font, line.text);
        const double left = draw.at.x - width * shareBefore(style.align);
        line.box = {left, top, left + width, top + metrics.lineHeight(*line.font)};
        layout.box.left = std::min(layout.box.left, line.box.left);
        layout.box.right = std::max(layout.box.right, line.box.right);
        top += advance(line);
    }
    return layout;
}

} // namespace platform
