/*
 * Loads the story into two maps, portrait labels and lines by step, and answers lookups on them.
 * The constructor does the checking, so later lookups can rely on ordered steps, unbroken
 * conversations and a final line.
 */
#include "story/script.h"

#include "state/globals.h"

namespace game {

Script::Script(const TextFile& file) {
    const int lastPortrait = spr_portrait.frames - 1;
    forEachEntry(file, [&](TextEntry& entry) {
        if (entry.accept("label")) {
            const int portrait = entry.number(0, lastPortrait);
            entry.require(labels.try_emplace(portrait, entry.text(0, 15)).second, "this portrait has two labels");
            return;
        }
        const int step = entry.number(1, StoryStepFinal);
        entry.require(records.empty() || step > records.rbegin()->first, "steps must rise");
        // Conversations may start at steps such as 401 or 451; 403 is refused unless 402 came
        // before it.
        entry.require(step % 50 == 1 || records.contains(step - 1), "the step before this one is missing");
        const int portrait = entry.number(0, lastPortrait);
        records.emplace(step, StoryLine{portrait, entry.text(3, 303)});
    });
    if (!records.contains(StoryStepFinal)) throw std::runtime_error(std::string(file.name) + ": no final message");
}

std::string Script::label(int portrait) const {
    const auto found = labels.find(portrait);
    return found == labels.end() ? "" : found->second;
}

// The constructor guarantees a line at StoryStepFinal, so with the step capped there the search
// cannot run off the end.
int Script::firstStepFrom(int step) const { return records.lower_bound(std::min(step, StoryStepFinal))->first; }

const Script& storyScript() {
    static const Script script(storyFile);
    return script;
}

} // namespace game
