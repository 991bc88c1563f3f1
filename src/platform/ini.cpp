#include "platform/ini.h"

#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

std::vector<std::string> inFileOrder(CSimpleIniCaseA::TNamesDepend entries) {
    entries.sort(CSimpleIniCaseA::Entry::LoadOrder());
    std::vector<std::string> names;
    for (const auto& entry : entries) names.emplace_back(entry.pItem);
    return names;
}

/// The parser would take a line that only opens a bracket for a heading, and file all the keys after it there.
void defuseOpenBrackets(std::string& text) {
    for (std::size_t start = 0; (start = text.find_first_not_of(" \t\r\n", start)) != std::string::npos;) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        if (text[start] == '[' && text.find(']', start) > end) text[start] = '?';
        start = end;
    }
}

/// 64-bit FNV-1a.
std::uint64_t checksum(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const unsigned char byte : text) hash = (hash ^ byte) * 0x100000001b3;
    return hash;
}

} // namespace

struct Ini::Parser : CSimpleIniCaseA {};

Ini::Ini(std::string text) : parser(std::make_unique<Parser>()) {
    // A stray zero would end the parse and lose everything after it.
    std::ranges::replace(text, '\0', '?');
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    defuseOpenBrackets(text);
    parser->SetSpaces(false);
    if (parser->LoadData(text) < 0) throw std::bad_alloc();
}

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
    if (text(section, key) != value) parser->SetValue(section.c_str(), key.c_str(), value.c_str());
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

std::string seal(const std::string& text) { return "checksum " + std::to_string(checksum(text)) + "\n" + text; }

std::optional<std::string> unseal(const std::string& sealed) {
    std::string text = sealed.substr(sealed.find('\n') + 1);
    if (seal(text) != sealed) return std::nullopt;
    return text;
}

} // namespace platform
