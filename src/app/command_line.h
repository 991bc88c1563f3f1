#pragma once

#include "platform/device.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <csignal>
#include <iostream>
#include <optional>

// What the game's and the driver's command lines have in common.
namespace game {

/// The number that the whole of a text spells in decimal figures, if it does.
template <class Number> std::optional<Number> numberIn(const std::string& text) {
    Number read{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return read;
}

class CommandLine : public CLI::App {
public:
    CommandLine(const std::string& program, const std::string& description) : CLI::App(description, program) {
        add_option("--device", deviceName, "The kind of phone to stand in for (default: android)")
            ->check(CLI::IsMember({"android", "ios", "other"}));
    }

    /// Where saves are kept. An empty name is refused, since it would mean whatever folder the program runs in.
    void addDataFolder(std::string& folder, std::string description, bool required) {
        CLI::Option* option = add_option("--data-dir", folder, std::move(description) + (required ? " (required)" : ""))
                                  ->check(CLI::Validator(
                                      [](const std::string& name) {
                                          return name.empty() ? std::string("needs a folder, not an empty name") : "";
                                      },
                                      ""));
        if (required) mustGive.push_back(option);
    }

    /// A whole number in decimal figures, with neither sign nor point, that its type can hold.
    template <class Whole> CLI::Option* addWholeNumber(const std::string& name, Whole& value, std::string description) {
        static_assert(std::is_unsigned_v<Whole>, "a sign would be refused");
        return add_option(name, value, std::move(description))
            ->check(CLI::Validator(
                [](const std::string& text) -> std::string {
                    if (numberIn<Whole>(text)) return "";
                    return "\"" + text + "\" is not a whole number from 0 to " +
                           std::to_string(std::numeric_limits<Whole>::max());
                },
                ""));
    }

    /// A moment in Unix seconds, from 0 to `latest`. Infinities and not-a-number are refused with the rest.
    CLI::Option* addMoment(const std::string& name, double& seconds, double latest, std::string description) {
        return add_option(name, seconds, std::move(description))
            ->check(CLI::Validator(
                [latest](const std::string& text) -> std::string {
                    // Not-a-number fails both comparisons.
                    if (const auto read = numberIn<double>(text); read && *read >= 0 && *read <= latest) return "";
                    return "\"" + text + "\" is not a time from 0 to " + std::to_string(std::llround(latest)) +
                           " Unix seconds";
                },
                "0 to " + std::to_string(std::llround(latest))));
    }

    platform::PlatformType device() const {
        using enum platform::PlatformType;
        return deviceName == "android" ? android : deviceName == "ios" ? ios : other;
    }

    /// Parses the arguments and runs the program. Whatever goes wrong becomes one line and an exit status.
    template <class Program> int run(int argc, char** argv, Program program) {
        std::signal(SIGXFSZ, SIG_IGN); // A limit on file size is then a failed save like any other.
        try {
            parse(argc, argv);
            // Checked after the parse, so that an option that is not known is reported before one that is missing.
            for (const CLI::Option* option : mustGive) {
                if (option->count() == 0) throw CLI::RequiredError(option->get_name());
            }
            program();
            return 0;
        } catch (const CLI::CallForHelp&) {
            std::cout << help();
            return 0;
        } catch (const CLI::ParseError& error) {
            std::cerr << get_name() << ": " << error.what() << " (try --help)\n";
            return 2;
        } catch (const std::exception& error) {
            std::cerr << get_name() << ": " << error.what() << '\n';
            return 1;
        }
    }

private:
    std::string deviceName = "android";
    std::vector<const CLI::Option*> mustGive;
};

} // namespace game
