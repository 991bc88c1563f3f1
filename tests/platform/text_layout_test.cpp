/*
 * Lays out short texts with a typewriter font and checks where lines break and where their boxes
 * stand. Since each letter has the same width, the expected numbers can be worked out by hand. The
 * tests hand text and style to typed, which places the text at (100, 100) and returns the finished
 * TextLayout.
 */
#include "platform/text_layout.h"

#include <gmock/gmock.h>

namespace platform {
namespace {

constexpr Font font{"font", "", 20};

constexpr Font large{"large", "", 30};

/// Every letter is half as wide as the font is high: 10 by 20 in `font`.
struct Typewriter : TextMetrics {
    // Blanks count like letters: "one two" is 7 characters, so 70 wide in `font` and 105 in
    // `large`.
    double width(const Font& face, const std::string& line) override {
        return face.pixels / 2.0 * static_cast<double>(line.size());
    }
    double lineHeight(const Font& face) override { return face.pixels; }
};

TextLayout typed(const std::string& text, const TextStyle& style) {
    Typewriter typewriter;
    return layOut({text, {100, 100}, style}, typewriter);
}

TEST(Wrapping, LinesBreakAtBlanksAndAtHashesAsEvenlyAsTheirCountAllows) {
    // Width 0 means no wrapping, and '#' breaks a line at any width. "one two" just fits in 70 and
    // no longer in 69. At 200, filling each line in turn would give 18 and 8 letters; the even
    // split into 13 and 13 takes no more lines and is chosen.
    const struct {
        const char* text;
        double width;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", 0, {"one two three"}},
        {"one two three", 70, {"one two", "three"}},
        {"one two three", 69, {"one", "two", "three"}},
        {" a  b  cdef", 60, {" a  b", "cdef"}},
        {"overlong a overlong", 40, {"overlong", "a", "overlong"}},
        {"a##b c#", 20, {"a", "", "b", "c", ""}},
        // As many lines as filling each in turn, the longest as short as it can be.
        {"one two three four five six", 200, {"one two three", "four five six"}},
        {"aa bb cc dd ee ff gg hh ii", 120, {"aa bb cc", "dd ee ff", "gg hh ii"}},
        {"a bb c dd e ff g hh", 120, {"a bb c dd", "e ff g hh"}},
        {"one two three four five six#a b", 200, {"one two three", "four five six", "a b"}},
        // A last word gets company,
        {"aaa bbb ccc dd", 110, {"aaa bbb", "ccc dd"}},
        {"aaaaaaa b c", 100, {"aaaaaaa", "b c"}},
        {"abcdefgh abcdefgh ij", 170, {"abcdefgh", "abcdefgh ij"}},
        // even at the cost of a longer line,
        {"a b cccccccc", 100, {"a", "b cccccccc"}},
        // unless nothing else fits.
        {"abcdefgh ij", 100, {"abcdefgh", "ij"}},
        {"toolongforaline b c", 50, {"toolongforaline", "b c"}},
    };
    for (const auto& [text, width, lines] : cases) {
        std::vector<std::string> found;
        for (const TextLine& line : typed(text, {.font = &font, .wrapWidth = width}).lines) found.push_back(line.text);
        EXPECT_EQ(found, lines) << text << " in " << width;
    }
}

TEST(Wrapping, EachLineIsAlignedAndTheWholeIsAnchored) {
    const TextLayout centred = typed("ab#abcd", {&font, Align::centre, Anchor::middle, 0, 30});
    EXPECT_THAT(centred.box, testing::FieldsAre(80, 75, 120, 125));
    EXPECT_THAT(centred.lines[0].box, testing::FieldsAre(90, 75, 110, 95));
    EXPECT_THAT(typed("ab#abcd", {&font, Align::right, Anchor::bottom}).box, testing::FieldsAre(60, 60, 100, 100));
}

TEST(Wrapping, ATextThatWouldLeaveItsRoomIsMovedIntoItWhole) {
    constexpr double open = std::numeric_limits<double>::infinity();
    // The limits count from the anchor at 100. With -5 as the left limit the text starts at 95;
    // with 10 as the right one it ends at 110 and starts at 70. A room narrower than the text gets
    // it centred: 0 to 10 has its middle at 105, which gives 85.
    const struct {
        double from;
        double to;
        double left; // of "ab#abcd", 40 wide, centred on 100
    } cases[] = {
        {-open, open, 80}, {-20, 20, 80}, {-5, open, 95}, {-open, 10, 70}, {-35, 10, 70}, {-10, 10, 80}, {0, 10, 85},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.from << " to " << each.to);
        const TextLayout moved =
            typed("ab#abcd", TextStyle{&font, Align::centre, Anchor::middle}.within(each.from, each.to));
        EXPECT_THAT(moved.box, testing::FieldsAre(each.left, 80, each.left + 40, 120));
        EXPECT_THAT(moved.lines[0].box, testing::FieldsAre(each.left + 10, 80, each.left + 30, 100));
        EXPECT_THAT(moved.lines[1].box, testing::FieldsAre(each.left, 100, each.left + 40, 120));
    }
}

TEST(Wrapping, ATitledEntrySetsItsTitleApartAndEvensTheBlanksOfItsProse) {
    // The title is 5 letters of 15, so 75 wide, and as a single word it stays whole in a width of
    // 50. The prose "a b cd" would take 60 and is broken so that "cd" does not stand alone.
    const TextLayout entry = typed(" TITLE ## a  b   cd", TextStyle{&font}.wrapped(50, 25).titled(large));
    std::vector<std::string> found;
    for (const TextLine& line : entry.lines) found.push_back(line.text);
    EXPECT_EQ(found, (std::vector<std::string>{"TITLE", "", "a", "b cd"}));
    EXPECT_EQ(entry.lines[0].font, &large);
    EXPECT_EQ(entry.lines[1].font, &font);
    EXPECT_THAT(entry.lines[0].box, testing::FieldsAre(100, 100, 175, 130));
    EXPECT_THAT(entry.lines[1].box, testing::FieldsAre(100, 130, 100, 150));
    // The title moves on by its own height of 30, the next two lines by the spacing of 25, and the
    // last adds only its height of 20.
    EXPECT_EQ(entry.box.bottom, 100 + 30 + 25 + 25 + 20);
}

} // namespace
} // namespace platform
