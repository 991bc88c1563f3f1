/*
 * Checks how the words of a dialogue box are set, by laying them out in the real font. The whole
 * text is tested line by line against the wrap width and the ornaments; then each paragraph is
 * laid out by itself to see whether its last line is a lone word.
 */
#include "support/box_words.h"

#include "support/game_test.h"

#include <sstream>

namespace game {
namespace {

/// What the two box pictures draw on their frames: a flourish filling a square in each corner, and a brass star
/// at the middle of the foot.
std::vector<Rect> ornamentsOf(const Rect& frame) {
    constexpr double corner = 50; // from the picture's edges
    const double middle = frame.centre().x;
    return {
        {frame.left, frame.top, frame.left + corner, frame.top + corner},
        {frame.right - corner, frame.top, frame.right, frame.top + corner},
        {frame.left, frame.bottom - corner, frame.left + corner, frame.bottom},
        {frame.right - corner, frame.bottom - corner, frame.right, frame.bottom},
        {middle - 35, frame.bottom - 20, middle + 35, frame.bottom},
    };
}

std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Only the font is passed on, not the wrap width, so the words are measured on a single line.
double widthOf(const std::string& line, const TextStyle& style) {
    return layOutInRealFont({line, {}, {style.font}}).box.width();
}

} // namespace

void expectWordsSetWell(const TextDraw& words, const Rect& frame) {
    const TextStyle& style = words.style;
    ASSERT_GT(style.wrapWidth, 0);
    for (const TextLine& line : layOutInRealFont(words).lines) {
        // A single word cannot be broken, so it may be wider than the wrap width.
        if (wordsOf(line.text).size() > 1) {
            EXPECT_LE(line.box.width(), style.wrapWidth) << line.text;
        }
        for (const Rect& ornament : ornamentsOf(frame)) EXPECT_FALSE(line.box.overlaps(ornament)) << line.text;
    }

    std::istringstream paragraphs(words.text);
    // A # ends a paragraph, and a run of them gives empty ones, which have too few lines to
    // matter.
    for (std::string paragraph; std::getline(paragraphs, paragraph, '#');) {
        const std::vector<TextLine> lines = layOutInRealFont({paragraph, words.at, style}).lines;
        if (lines.size() < 2) continue;
        const std::vector<std::string> last = wordsOf(lines.back().text);
        const std::vector<std::string> above = wordsOf(lines[lines.size() - 2].text);
        // If the line above has just one word, moving it down would only leave another word alone.
        if (last.size() == 1 && above.size() > 1) {
            // A lone word is accepted only if it and the word before it do not fit on one line: at
            // a wrap width of 300, a pair 310 wide passes and one 290 wide fails.
            EXPECT_GT(widthOf(above.back() + " " + last.front(), style), style.wrapWidth)
                << '"' << last.front() << "\" stands alone after \"" << lines[lines.size() - 2].text << '"';
        }
    }
}

} // namespace game
