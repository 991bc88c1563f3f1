#include "platform/ini.h"

#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>

namespace platform {
namespace {

std::vector<std::string> inFileOrder(CSimpleIniCaseA::TNamesDepend entries) {
    entries.sort(CSimpleIniCaseA::Entry::LoadOrder());
    std::vector<std::string> names;
    for (const auto& entry : entries) names.emplace_back(entry.pItem);
    return names;
}

constexpr std::string_view blanks = " \t\r\n";

std::string_view trimmed(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

/// Calls `visit` with every line that is not blank.
void forEachLine(std::string_view text, const std::function<void(std::string_view line, std::size_t start)>& visit) {
    for (std::size_t start = 0; (start = text.find_first_not_of(blanks, start)) != std::string_view::npos;) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        visit(trimmed(text.substr(start, end - start)), start);
        start = end;
    }
}

/// UTF-16 as an editor saves an ini file: plain text, perhaps behind a byte order mark, in which every other byte is
/// zero. A text without zeros never reads as UTF-16, so what this class writes never does.
std::optional<bool> isBigEndianUtf16(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) bytes.remove_prefix(2);
    const std::size_t sample = std::min<std::size_t>(bytes.size(), 64) & ~std::size_t{1};
    const auto everyOther = [&](std::size_t zero) {
        for (std::size_t i = 0; i < sample; i += 2) {
            if (bytes[i + zero] != 0 || bytes[i + 1 - zero] == 0) return false;
        }
        return sample >= 4;
    };
    if (everyOther(0)) return true;
    if (everyOther(1)) return false;
    return std::nullopt;
}

void appendUtf8(std::string& text, char32_t code) {
    if (code < 0x80) return text.push_back(static_cast<char>(code));
    constexpr std::array<char32_t, 4> lead{0, 0xC0, 0xE0, 0xF0};
    const int tail = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    text.push_back(static_cast<char>(lead[tail] | (code >> (6 * tail))));
    for (int i = tail - 1; i >= 0; --i) text.push_back(static_cast<char>(0x80 | ((code >> (6 * i)) & 0x3F)));
}

std::string fromUtf16(std::string_view bytes, bool bigEndian, bool& flawed) {
    flawed = flawed || bytes.size() % 2 != 0;
    const auto unit = [&](std::size_t at) -> char32_t {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
        return bigEndian ? byte(at) << 8 | byte(at + 1) : byte(at + 1) << 8 | byte(at);
    };
    std::string text;
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        char32_t code = unit(at);
        const bool high = code >= 0xD800 && code < 0xDC00;
        if (high && at + 3 < bytes.size() && unit(at + 2) >= 0xDC00 && unit(at + 2) < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (unit(at + 2) - 0xDC00);
            at += 2;
        } else if (code >= 0xD800 && code < 0xE000) {
            flawed = true;
            code = '?';
        }
        appendUtf8(text, code);
    }
    return text;
}

/// The parser would take a line that only opens a bracket for a heading, and file all the keys after it there; and
/// it would drop whatever follows a heading on its line. Notes whatever is not a heading alone, a key, a comment or
/// a blank line, and, where there are to be none, comments.
void defuseOpenBrackets(std::string& text, Ini::Comments comments, bool& flawed) {
    for (std::size_t start = 0; (start = text.find_first_not_of(blanks, start)) != std::string::npos;) {
        std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string_view line = trimmed(std::string_view(text).substr(start, end - start));
        if (line.starts_with('[')) {
            const std::size_t close = line.find(']');
            if (close == std::string_view::npos) {
                text[start] = '?';
                flawed = true;
            } else if (close + 1 < line.size()) {
                // What follows a heading on its line may be a key whose line end before it was damaged.
                end = start + close + 1;
                text[end] = '\n';
                flawed = true;
            }
        } else if (line.starts_with(';') || line.starts_with('#')) {
            if (comments == Ini::Comments::damage) {
                text[start] = '?';
                flawed = true;
            }
        } else if (line.find('=') == std::string_view::npos) {
            flawed = true;
        }
        start = end;
    }
}

/// A heading or a key that comes twice: the parser would merge the one and keep only the last of the other.
bool repeatsAName(std::string_view text) {
    std::set<std::string_view> sections;
    std::set<std::pair<std::string_view, std::string_view>> keys;
    std::string_view section;
    bool repeats = false;
    forEachLine(text, [&](std::string_view line, std::size_t) {
        if (line.starts_with(';') || line.starts_with('#')) return;
        if (line.starts_with('[')) {
            section = trimmed(line.substr(1, line.find(']') - 1));
            repeats = !sections.insert(section).second || repeats;
        } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
            repeats = !keys.emplace(section, trimmed(line.substr(0, equals))).second || repeats;
        }
    });
    return repeats;
}

std::string keepKnown(std::string_view text, const Ini::Known& known) {
    // Far longer than any line that the game writes: a lifetime of receipts fits many times over.
    constexpr std::size_t longestLine = 4 << 20;
    std::vector<std::pair<std::string, std::map<std::string, std::string_view>>> sections{{}};
    std::size_t current = 0;
    forEachLine(text, [&](std::string_view line, std::size_t) {
        if (line.size() > longestLine) return;
        if (line.starts_with('[')) {
            const std::string_view name = trimmed(line.substr(1, line.find(']') - 1));
            if (!known(name)) return;
            const auto found = std::ranges::find(sections, name, [](const auto& section) { return section.first; });
            current = static_cast<std::size_t>(found - sections.begin());
            if (found == sections.end()) sections.push_back({std::string(name), {}});
        } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
            const std::string_view name = trimmed(line.substr(0, equals));
            if (known(name)) sections[current].second[std::string(name)] = line;
        }
    });
    std::string kept;
    for (const auto& [name, lines] : sections) {
        if (!name.empty()) kept += "[" + name + "]\n";
        for (const auto& [key, line] : lines) (kept += line) += '\n';
    }
    return kept;
}

} // namespace

struct Ini::Parser : CSimpleIniCaseA {};

Ini::Ini(std::string text, Comments comments) : Ini(std::move(text), nullptr, comments) {}

Ini::Ini(std::string text, const Known& known, Comments comments) : parser(std::make_unique<Parser>()) {
    text = readableText(std::move(text), &flawed);
    flawed = flawed || (!text.empty() && !text.ends_with('\n'));
    defuseOpenBrackets(text, comments, flawed);
    if (known) text = keepKnown(text, known);
    else flawed = flawed || repeatsAName(text);
    parser->SetSpaces(false);
    if (parser->LoadData(text) < 0) throw std::bad_alloc();
}

Ini::Ini(Ini&& other) noexcept = default;
Ini& Ini::operator=(Ini&& other) noexcept = default;
Ini::~Ini() = default;

std::optional<std::string> Ini::text(const std::string& section, const std::string& key) const {
    const char* value = parser->GetValue(section.c_str(), key.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::optional<double> Ini::number(const std::string& section, const std::string& key) const {
    const std::string digits = text(section, key).value_or("");
    const char* end = digits.data() + digits.size();
    double value = 0;
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    return error == std::errc() && stop == end && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

std::vector<std::string> Ini::sections() const {
    CSimpleIniCaseA::TNamesDepend entries;
    parser->GetAllSections(entries);
    return inFileOrder(entries);
}

std::vector<std::string> Ini::keys(const std::string& section) const {
    CSimpleIniCaseA::TNamesDepend entries;
    parser->GetAllKeys(section.c_str(), entries);
    return inFileOrder(entries);
}

void Ini::setText(const std::string& section, const std::string& key, const std::string& value) {
    if (text(section, key) == value) return;
    // A plain replace would keep the old value's copy until the end, so that a long game grows without bound.
    // Replacing in the multi-key way lets go of the old copy, and keeps the key's place and comment.
    parser->SetMultiKey(true);
    parser->SetValue(section.c_str(), key.c_str(), value.c_str(), nullptr, true);
    parser->SetMultiKey(false);
}

void Ini::setNumber(const std::string& section, const std::string& key, double value) {
    if (number(section, key) == value) return;
    std::array<char, 400> digits{}; // Room for any finite double without an exponent.
    char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed).ptr;
    setText(section, key, {digits.data(), end});
}

void Ini::erase(const std::string& section) { parser->Delete(section.c_str(), nullptr); }

void Ini::erase(const std::string& section, const std::string& key) { parser->Delete(section.c_str(), key.c_str()); }

std::string Ini::serialised() const {
    std::string text;
    if (parser->Save(text) < 0) throw std::bad_alloc();
    return text;
}

std::string readableText(std::string bytes, bool* flawed) {
    bool odd = false;
    if (const std::optional<bool> bigEndian = isBigEndianUtf16(bytes)) bytes = fromUtf16(bytes, *bigEndian, odd);
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    // A stray zero would end the parse and lose everything after it.
    if (std::ranges::count(bytes, '\0') > 0) {
        std::ranges::replace(bytes, '\0', '?');
        odd = true;
    }
    if (flawed) *flawed = *flawed || odd;
    return bytes;
}

std::uint64_t checksum(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const unsigned char byte : text) hash = (hash ^ byte) * 0x100000001b3;
    return hash;
}

std::string seal(const std::string& text) { return "checksum " + std::to_string(checksum(text)) + "\n" + text; }

std::optional<std::string> unseal(const std::string& sealed) {
    std::string text = sealed.substr(sealed.find('\n') + 1);
    if (seal(text) != sealed) return std::nullopt;
    return text;
}

} // namespace platform
