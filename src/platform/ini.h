#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The contents of an ini file. Names are case-sensitive, and keys that nobody asks for are kept.
/// It reads UTF-8, with or without a byte order mark, and UTF-16; it writes UTF-8.
class Ini {
public:
    /// Says whether a heading or a key of that name is worth reading.
    using Known = std::function<bool(std::string_view name)>;
    /// What a line that opens with ';' or '#' is: a comment, or, in a file whose writer writes none, a key whose
    /// first byte was damaged. Such a key is read with a '?' in its place.
    enum class Comments { allowed, damage };

    explicit Ini(std::string text = {}, Comments comments = Comments::allowed);
    /// Reads only the headings and the keys that are known, each once: for a file too big to be sound.
    Ini(std::string text, const Known& known, Comments comments = Comments::allowed);
    Ini(const Ini&) = delete;
    Ini& operator=(const Ini&) = delete;
    ~Ini();

    std::optional<std::string> text(const std::string& section, const std::string& key) const;
    /// Empty unless the whole value is a finite number.
    std::optional<double> number(const std::string& section, const std::string& key) const;
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(const std::string& section) const;

    void setText(const std::string& section, const std::string& key, const std::string& value);
    void setNumber(const std::string& section, const std::string& key, double value);
    void erase(const std::string& section);
    void erase(const std::string& section, const std::string& key);

    std::string serialised() const;

    /// The text had lines that are neither a heading nor a key, stray zeros, no end to its last line, or a heading
    /// or a key of a section twice.
    bool damaged() const { return flawed; }

private:
    struct Parser;
    std::unique_ptr<Parser> parser;
    bool flawed = false;
};

/// The largest whole number that a stored real holds exactly: no count that the game keeps in a file goes beyond it.
inline constexpr std::int64_t largestCount = std::int64_t{1} << 53;

/// The bytes of an ini file as the text that Ini reads: UTF-16 turned into UTF-8, without a byte order mark, and with
/// a '?' for each stray zero. Sets `flawed` when there were stray zeros or broken UTF-16.
std::string readableText(std::string bytes, bool* flawed = nullptr);

/// 64-bit FNV-1a: the same for the same text on every machine and in every run.
std::uint64_t checksum(std::string_view text);

/// Adds a checksum to a text, so that damage and casual edits show. It is no secret and hides nothing.
std::string seal(const std::string& text);
/// The text that was sealed, if it is intact.
std::optional<std::string> unseal(const std::string& sealed);

} // namespace platform
