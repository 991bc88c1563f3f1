#pragma once

#include "platform/ini.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Mending the game's files after damage. Nothing here knows the game's names: each caller says what its file
/// must hold.
namespace platform::repair {

/// Two names of one length that differ in one byte, as one damaged byte makes of a name.
bool oneByteApart(std::string_view a, std::string_view b);

/// A name that one damaged byte made of `meant`: one byte changed, or one added or lost at either end.
bool oneByteFrom(std::string_view name, std::string_view meant);

/// The lines of a file of keys as they stood, before any reading: comments and lines that are not keys are kept.
/// Lines are split and headings read as Ini reads them, so that each line knows its section.
class Lines {
public:
    struct Line {
        std::string section;
        /// Trimmed, without its comment mark.
        std::string text;
        bool comment = false;
        /// The name under which Ini reads the line as a key, if it does.
        std::optional<std::string> readAs;
    };

    explicit Lines(std::string_view text, Ini::Comments comments = Ini::Comments::allowed);

    const std::vector<Line>& all() const { return lines; }
    /// The lines under the heading, wherever it stands, or before the first heading for "".
    Lines of(const std::string& section) const;
    /// The lines under each heading, as of() gives them, in one go: for a file of many headings.
    std::map<std::string, Lines> bySection() const;

private:
    Lines() = default;

    std::vector<Line> lines;
};

/// Takes back into `ini` each key of `names` that is missing from `section`, from one of the lines given, where one
/// damaged byte hid it: its name with one byte changed, or one added or lost at either end; its name behind a
/// comment mark; its '=' damaged; the line split in two; or at the end of the line before it, whose line end was
/// damaged. The lines given are those of the section, or more where its heading was damaged. `names` are all the
/// keys of the section that the caller reads: a line that reads as one of them is never taken for another. A line
/// taken back that Ini read under another name loses that name. True when any key was taken back.
bool takeBackKeys(Ini& ini, const Lines& lines, const std::string& section, const std::vector<std::string>& names);

} // namespace platform::repair
