#pragma once

#include "state/text_file.h"

namespace game {

struct StoryLine {
    int portrait;
    std::string text;
};

/// The story's words. A step is its rank times 100, plus 1 to 49 in the conversation that opens the sector
/// or 51 to 99 in the one that closes it.
class Script {
public:
    /// Throws std::runtime_error, naming the line, for a malformed file.
    explicit Script(const TextFile& file);

    /// Empty for a portrait without one.
    std::string label(int portrait) const;
    const std::map<int, StoryLine>& lines() const { return records; }

    /// The first step from this one on that has a line; the last step if there is none.
    int firstStepFrom(int step) const;
    /// False on the last line of a conversation.
    bool continuesAfter(int step) const { return records.contains(step + 1); }

private:
    std::map<int, std::string> labels;
    std::map<int, StoryLine> records;
};

/// The script in assets/text/story.txt.
const Script& storyScript();

} // namespace game
