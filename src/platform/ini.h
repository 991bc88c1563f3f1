#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// The contents of an ini file. Names are case-sensitive, and keys that nobody asks for are kept.
class Ini {
public:
    explicit Ini(std::string text = {});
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

private:
    struct Parser;
    std::unique_ptr<Parser> parser;
};

/// Adds a checksum to a text, so that damage and casual edits show. It is no secret and hides nothing.
std::string seal(const std::string& text);
/// The text that was sealed, if it is intact.
std::optional<std::string> unseal(const std::string& sealed);

} // namespace platform
