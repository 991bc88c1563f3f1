#include "platform/text_layout.h"

#include <algorithm>
#include <functional>
#include <limits>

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

/// Where a word of a paragraph begins, and where it ends.
struct Word {
    std::size_t begin;
    std::size_t end;
};

std::vector<Word> wordsOf(const std::string& paragraph) {
    std::vector<Word> words;
    for (std::size_t begin = paragraph.find_first_not_of(' '); begin != npos;) {
        const std::size_t end = std::min(paragraph.find(' ', begin), paragraph.size());
        words.push_back({begin, end});
        begin = paragraph.find_first_not_of(' ', end);
    }
    return words;
}

constexpr double never = std::numeric_limits<double>::infinity();

/// The widths of the runs of a paragraph's words that can make a line: those within the wrap width, and any single
/// word. A first line keeps the blanks that open the paragraph.
class Runs {
public:
    Runs(const std::string& paragraph, const std::vector<Word>& words, const Font& font, double wrapWidth,
         TextMetrics& metrics)
        : widths(words.size()) {
        for (std::size_t first = 0; first < words.size(); ++first) {
            const std::size_t begin = first == 0 ? 0 : words[first].begin;
            for (std::size_t last = first; last < words.size(); ++last) {
                const double width = metrics.width(font, paragraph.substr(begin, words[last].end - begin));
                if (last > first && width > wrapWidth) break;
                widths[first].push_back(width);
            }
        }
    }

    /// The width of words [first, end) as a line; `never` when they cannot make one.
    double width(std::size_t first, std::size_t end) const {
        return end - first <= widths[first].size() ? widths[first][end - first - 1] : never;
    }

    /// How many lines filling each in turn takes.
    std::size_t linesWhenFilled() const {
        std::size_t lines = 0;
        for (std::size_t first = 0; first < widths.size(); first += widths[first].size()) ++lines;
        return lines;
    }

private:
    std::vector<std::vector<double>> widths; ///< By the first word, then by one less than the number of words.
};

/// The best way found to set the first words of a paragraph on so many lines.
struct Setting {
    double cost = never;
    std::size_t lastLine = 0; ///< Its first word.
};

/// For each count of lines and each count of words, the best setting of that many words on that many lines, where a
/// line costs `cost(width)` and lines add up by `add`. The last of `lineCount` lines begins no later than at word
/// `latestLastLine`.
template <class Cost, class Add>
std::vector<std::vector<Setting>> settings(const Runs& runs, std::size_t wordCount, std::size_t lineCount,
                                           std::size_t latestLastLine, Cost cost, Add add) {
    std::vector<std::vector<Setting>> best(lineCount + 1, std::vector<Setting>(wordCount + 1));
    best[0][0].cost = 0;
    for (std::size_t lines = 1; lines <= lineCount; ++lines) {
        for (std::size_t end = lines; end <= wordCount; ++end) {
            const std::size_t latest = lines == lineCount ? std::min(end - 1, latestLastLine) : end - 1;
            for (std::size_t first = lines - 1; first <= latest; ++first) {
                const double line = cost(runs.width(first, end));
                const double before = best[lines - 1][first].cost;
                if (line == never || before == never) continue;
                if (const double total = add(before, line); total < best[lines][end].cost) {
                    best[lines][end] = {total, first};
                }
            }
        }
    }
    return best;
}

/// Where each line begins, as the index of its first word, for lines as even as they can be: as many as filling each
/// line in turn gives, the longest of them as short as it can be, then the rest as near to it as they can come. The
/// last line has a word to keep it company wherever some break allows it.
std::vector<std::size_t> evenBreaks(const Runs& runs, std::size_t wordCount) {
    const std::size_t lineCount = runs.linesWhenFilled();
    const auto longest = [&](std::size_t latestLastLine) {
        const auto width = [](double each) { return each; };
        const auto wider = [](double a, double b) { return std::max(a, b); };
        return settings(runs, wordCount, lineCount, latestLastLine, width, wider)[lineCount][wordCount].cost;
    };
    std::size_t latestLastLine = wordCount - 2;
    double bound = longest(latestLastLine);
    if (bound == never) bound = longest(latestLastLine = wordCount - 1);

    const auto slack = [bound](double width) { return width > bound ? never : (bound - width) * (bound - width); };
    const auto best = settings(runs, wordCount, lineCount, latestLastLine, slack, std::plus<>());
    std::vector<std::size_t> starts(lineCount);
    for (std::size_t lines = lineCount, end = wordCount; lines > 0; --lines) {
        end = starts[lines - 1] = best[lines][end].lastLine;
    }
    return starts;
}

/// Adds a paragraph's lines. Blanks are kept, except those at which a line is broken.
void wrap(const std::string& paragraph, const Font& font, const TextStyle& style, TextMetrics& metrics,
          std::vector<TextLine>& lines) {
    const std::vector<Word> words = wordsOf(paragraph);
    if (style.wrapWidth <= 0 || words.size() < 2) {
        lines.push_back({paragraph, {}, &font});
        return;
    }
    const std::vector<std::size_t> starts =
        evenBreaks(Runs(paragraph, words, font, style.wrapWidth, metrics), words.size());
    for (std::size_t line = 0; line < starts.size(); ++line) {
        const std::size_t begin = line == 0 ? 0 : words[starts[line]].begin;
        const std::size_t end = line + 1 < starts.size() ? words[starts[line + 1] - 1].end : paragraph.size();
        lines.push_back({paragraph.substr(begin, end - begin), {}, &font});
    }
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

    const double from = draw.at.x + style.roomFrom;
    const double to = draw.at.x + style.roomTo;
    double shift = 0;
    if (layout.box.width() > to - from) shift = (from + to) / 2 - layout.box.centre().x;
    else if (layout.box.left < from) shift = from - layout.box.left;
    else if (layout.box.right > to) shift = to - layout.box.right;
    if (shift != 0) {
        layout.box = layout.box.moved({shift, 0});
        for (TextLine& line : layout.lines) line.box = line.box.moved({shift, 0});
    }
    return layout;
}

} // namespace platform
