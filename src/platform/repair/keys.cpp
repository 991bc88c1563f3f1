#include "platform/repair/keys.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <set>

namespace platform::repair {
namespace {

constexpr std::string_view blanks = " \t\r\n";

std::string_view trimmed(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

bool isComment(std::string_view line) { return line.starts_with(';') || line.starts_with('#'); }

/// The name of a key line, as Ini reads it.
std::optional<std::string> nameOf(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return std::string(trimmed(line.substr(0, equals)));
}

/// What the search for one missing key knows.
struct Search {
    const std::string& section;
    const std::string& key;
    const std::set<std::string_view, std::less<>>& names;
    const std::string joint = key + "=";

    bool known(std::string_view name) const { return names.contains(name); }

    /// The value of the key, if `text` is its line with its name or its '=' damaged.
    std::optional<std::string> valueIn(std::string_view text) const {
        const std::size_t equals = text.find('=');
        if (equals != std::string_view::npos) {
            const std::string_view name = trimmed(text.substr(0, equals));
            if (name == key || (!known(name) && oneByteFrom(name, key))) {
                return std::string(trimmed(text.substr(equals + 1)));
            }
            // A byte of the name that became '='.
            const bool renamed = text.size() > key.size() && text[key.size()] == '=' &&
                                 oneByteApart(text.substr(0, key.size()), key) && !known(name);
            if (renamed) return std::string(trimmed(text.substr(key.size() + 1)));
            return std::nullopt;
        }
        // Its '=' became some other byte.
        const auto longerName = [&](std::string_view name) {
            return name.size() > key.size() && text.starts_with(name);
        };
        if (text.size() > key.size() + 1 && text.starts_with(key) && std::ranges::none_of(names, longerName)) {
            return std::string(trimmed(text.substr(key.size() + 1)));
        }
        return std::nullopt;
    }

    /// Where the key's line begins inside `text`, whose line end before it was damaged; npos when it does not. The
    /// line before it, and so `text`, holds a value; what could be the end of a longer key's name is that key.
    std::size_t joinedAt(std::string_view text) const {
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos) return std::string_view::npos;
        for (std::size_t at = text.find(joint, equals + 2); at != std::string_view::npos;
             at = text.find(joint, at + 1)) {
            bool longer = false;
            for (std::size_t start = at - std::min<std::size_t>(at, longestName); start < at && !longer; ++start) {
                longer = known(text.substr(start, at + key.size() - start));
            }
            if (!longer) return at;
        }
        return std::string_view::npos;
    }

    static constexpr std::size_t longestName = 256;
};

/// A line to search, or the part of one that follows a damaged line end. A line taken for a key becomes that key's
/// line, in which only a further key that a damaged line end joined to it is looked for.
struct Candidate {
    Lines::Line line;
    bool taken = false;
};

bool takeBack(Ini& ini, std::vector<Candidate>& lines, const Search& search) {
    const auto take = [&](const std::string& value, Candidate& source) {
        const std::optional<std::string>& name = source.line.readAs;
        if (name && *name != search.key && !search.known(*name)) ini.erase(search.section, *name);
        ini.setText(search.section, search.key, value);
        source.line = {search.section, search.key + "=" + value, false, search.key};
        return true;
    };
    for (Candidate& each : lines) {
        if (each.taken) continue;
        if (const std::optional<std::string> value = search.valueIn(each.line.text)) return take(*value, each);
    }
    // A line end in the name or in place of its '=' split the line in two.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        Candidate& front = lines[i];
        Candidate& back = lines[i + 1];
        const bool key = front.line.comment || front.line.text.find('=') != std::string::npos;
        if (front.taken || back.taken || key) continue;
        if (const std::optional<std::string> value = search.valueIn(front.line.text + "?" + back.line.text)) {
            front.taken = true;
            return take(*value, back);
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string text = lines[i].line.text;
        const std::size_t at = lines[i].taken ? std::string::npos : search.joinedAt(text);
        if (at == std::string::npos) continue;
        const std::optional<std::string> donor = lines[i].line.readAs;
        if (donor && ini.text(search.section, *donor)) {
            const std::size_t equals = text.find('=');
            ini.setText(search.section, *donor, std::string(trimmed(text.substr(equals + 1, at - 2 - equals))));
        }
        ini.setText(search.section, search.key, std::string(trimmed(text.substr(at + search.key.size() + 1))));
        // What follows the damaged line end is a line of its own, which may hold the next joined key.
        lines[i].line.text = trimmed(std::string_view(text).substr(0, at - 1));
        Lines::Line rest{search.section, text.substr(at), false, search.key};
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, Candidate{std::move(rest)});
        return true;
    }
    return false;
}

} // namespace

bool oneByteApart(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::inner_product(a.begin(), a.end(), b.begin(), 0, std::plus<>(), std::not_equal_to<>()) == 1;
}

bool oneByteFrom(std::string_view name, std::string_view meant) {
    const auto atAnEnd = [](std::string_view longer, std::string_view shorter) {
        return longer.size() == shorter.size() + 1 && (longer.starts_with(shorter) || longer.ends_with(shorter));
    };
    return oneByteApart(name, meant) || atAnEnd(name, meant) || atAnEnd(meant, name);
}

Lines::Lines(std::string_view bytes, Ini::Comments comments) {
    const std::string text = readableText(std::string(bytes));
    std::string section;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        std::string raw(trimmed(std::string_view(text).substr(start, end - start)));
        start = end + 1;
        // What follows a heading on its line is a line of its own, whose line end, the byte after the heading, was
        // damaged.
        for (std::size_t close = 0; raw.starts_with('[') && (close = raw.find(']')) != std::string::npos;) {
            section = trimmed(std::string_view(raw).substr(1, close - 1));
            raw = trimmed(std::string_view(raw).substr(std::min(close + 2, raw.size())));
        }
        if (raw.empty()) continue;
        // A bracket that opens no heading is read as a damaged byte.
        if (raw.starts_with('[')) raw[0] = '?';
        Line line{section, raw, false, std::nullopt};
        if (isComment(raw)) {
            line.comment = true;
            line.text = trimmed(std::string_view(raw).substr(1));
            // Where there are no comments, a comment mark before a heading's name is its damaged bracket.
            const bool heading = line.text.ends_with(']') && line.text.find('=') == std::string::npos;
            if (comments == Ini::Comments::damage && heading) {
                const std::string_view name(line.text);
                section = trimmed(name.substr(name.starts_with('['), name.size() - 1 - name.starts_with('[')));
                continue;
            }
            if (comments == Ini::Comments::damage) line.readAs = nameOf("?" + raw.substr(1));
        } else {
            line.readAs = nameOf(raw);
        }
        lines.push_back(std::move(line));
    }
}

Lines Lines::of(const std::string& section) const {
    Lines found;
    std::ranges::copy_if(lines, std::back_inserter(found.lines),
                         [&](const Line& line) { return line.section == section; });
    return found;
}

std::map<std::string, Lines> Lines::bySection() const {
    std::map<std::string, Lines> sections;
    for (const Line& line : lines) sections.try_emplace(line.section, Lines()).first->second.lines.push_back(line);
    return sections;
}

bool takeBackKeys(Ini& ini, const Lines& lines, const std::string& section, const std::vector<std::string>& names) {
    const std::set<std::string_view, std::less<>> known(names.begin(), names.end());
    std::vector<Candidate> candidates;
    for (const Lines::Line& line : lines.all()) candidates.push_back({line});
    bool tookBack = false;
    for (const std::string& key : names) {
        if (!ini.text(section, key) && takeBack(ini, candidates, {section, key, known})) tookBack = true;
    }
    return tookBack;
}

} // namespace platform::repair
