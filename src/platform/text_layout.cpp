#include "platform/text_layout.h"

#include <algorithm>

namespace platform {
namespace {

constexpr auto npos = std::string::npos;

/// Adds a paragraph's lines. Blanks are kept, except those at which a line is broken.
void wrap(const std::string& paragraph, const TextStyle& style, TextMetrics& metrics, std::vector<TextLine>& lines) {
    std::size_t start = 0;
    std::size_t fitted = 0;
    for (auto word = paragraph.find_first_not_of(' '); style.wrapWidth > 0 && word != npos;) {
        const std::size_t wordEnd = std::min(paragraph.find(' ', word), paragraph.size());
        if (fitted > start && metrics.width(*style.font, paragraph.substr(start, wordEnd - start)) > style.wrapWidth) {
            lines.push_back({paragraph.substr(start, fitted - start), {}});
            start = word;
        }
        fitted = wordEnd;
        word = paragraph.find_first_not_of(' ', wordEnd);
    }
    lines.push_back({paragraph.substr(start), {}});
}

/// How much of a text's extent lies before its point: none, half or all.
template <class Alignment> double shareBefore(Alignment alignment) { return static_cast<int>(alignment) / 2.0; }

} // namespace

TextLayout layOut(const TextDraw& draw, TextMetrics& metrics) {
    const TextStyle& style = draw.style;
    TextLayout layout;
    for (std::size_t start = 0; start <= draw.text.size();) {
        const std::size_t end = std::min(draw.text.find('#', start), draw.text.size());
        wrap(draw.text.substr(start, end - start), style, metrics, layout.lines);
        start = end + 1;
    }

    const double lineHeight = metrics.lineHeight(*style.font);
    const double spacing = style.lineSpacing > 0 ? style.lineSpacing : lineHeight;
    const double height = spacing * static_cast<double>(layout.lines.size() - 1) + lineHeight;
    double top = draw.at.y - height * shareBefore(style.anchor);

    layout.box = {draw.at.x, top, draw.at.x, top + height};
    for (TextLine& line : layout.lines) {
        const double width = metrics.width(*style.font, line.text);
        const double left = draw.at.x - width * shareBefore(style.align);
        line.box = {left, top, left + width, top + lineHeight};
        layout.box.left = std::min(layout.box.left, line.box.left);
        layout.box.right = std::max(layout.box.right, line.box.right);
        top += spacing;
    }
    return layout;
}

} // namespace platform
