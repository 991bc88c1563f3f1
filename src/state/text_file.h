#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace game {

/// A writer's file from assets/text/, compiled in by the build.
struct TextFile {
    std::string_view name;
    std::string_view contents;
};

extern const TextFile storyFile;
extern const TextFile tutorialFile;
extern const TextFile fieldGuideFile;

/// One line of a text file, read from left to right. Whatever is malformed throws std::runtime_error,
/// which names the file and the line.
class TextEntry {
public:
    TextEntry(std::string_view line, std::string where) : rest(line), where(std::move(where)) {}

    /// Takes the word if it comes next.
    bool accept(std::string_view word);
    int number(int low, int high);
    /// The rest of the line.
    std::string text(std::size_t shortest, std::size_t longest) const;
    void require(bool condition, const std::string& complaint) const;

private:
    std::string_view nextWord() const { return rest.substr(0, rest.find(' ')); }
    void skipWord();

    std::string_view rest;
    std::string where;
};

/// Visits every line but the blank ones and the comments, which begin with ";".
void forEachEntry(const TextFile& file, const std::function<void(TextEntry&)>& visit);

/// Reads a file whose lines are a number and its text.
std::map<int, std::string> readNumberedTexts(const TextFile& file, std::size_t shortest, std::size_t longest);

} // namespace game
