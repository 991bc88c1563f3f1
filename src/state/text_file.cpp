/*
 * Turns a text file into checked entries. forEachEntry() cuts the contents into lines and hands
 * each useful one to a visitor as a TextEntry, which takes words off the front until text()
 * returns what is left. A failed check throws with the file name and line number.
 */
#include "state/text_file.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

namespace game {

bool TextEntry::accept(std::string_view word) {
    // On a mismatch nothing is consumed, so the caller can go on to read the same word as
    // something else.
    if (nextWord() != word) return false;
    skipWord();
    return true;
}

int TextEntry::number(int low, int high) {
    const std::string_view word = nextWord();
    const char* end = word.data() + word.size();
    int value = 0;
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    // The whole word must be digits, with an optional minus: "12x", an empty word and a value too
    // big for int are all refused.
    require(error == std::errc() && stop == end && value >= low && value <= high,
            "expected a number from " + std::to_string(low) + " to " + std::to_string(high));
    skipWord();
    return value;
}

std::string TextEntry::text(std::size_t shortest, std::size_t longest) const {
    require(rest.size() >= shortest && rest.size() <= longest,
            "expected a text of " + std::to_string(shortest) + " to " + std::to_string(longest) + " characters");
    require(std::ranges::all_of(rest, [](char c) { return c >= ' ' && c <= '~'; }), "expected printable ASCII");
    return std::string(rest);
}

void TextEntry::require(bool condition, const std::string& complaint) const {
    if (!condition) throw std::runtime_error(where + ": " + complaint);
}

// Takes the space after the word too; the minimum keeps a line's last word, which has none, from
// overrunning.
void TextEntry::skipWord() { rest.remove_prefix(std::min(nextWord().size() + 1, rest.size())); }

void forEachEntry(const TextFile& file, const std::function<void(TextEntry&)>& visit) {
    std::string_view rest = file.contents;
    for (int lineNumber = 1; !rest.empty(); ++lineNumber) {
        std::string_view line = rest.substr(0, rest.find('\n'));
        rest.remove_prefix(std::min(line.size() + 1, rest.size()));
        // For a line of blanks the search gives npos, and adding 1 wraps it to 0, which leaves the
        // line empty.
        line = line.substr(0, line.find_last_not_of(" \r") + 1);
        if (line.empty() || line.starts_with(';')) continue;

        TextEntry entry(line, std::string(file.name) + ":" + std::to_string(lineNumber));
        visit(entry);
    }
}

std::map<int, std::string> readNumberedTexts(const TextFile& file, std::size_t shortest, std::size_t longest) {
    std::map<int, std::string> texts;
    forEachEntry(file, [&](TextEntry& entry) {
        const int key = entry.number(0, std::numeric_limits<int>::max());
        entry.require(texts.try_emplace(key, entry.text(shortest, longest)).second, "this number is used twice");
    });
    return texts;
}

} // namespace game
