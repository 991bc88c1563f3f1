#pragma once

#include "platform/device.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

// What the game's and the driver's command lines have in common.
namespace game {

class CommandLine : public CLI::App {
public:
    CommandLine(const std::string& program, const std::string& description) : CLI::App(description, program) {
        add_option("--device", deviceName, "The kind of phone to stand in for (default: android)")
            ->check(CLI::IsMember({"android", "ios", "other"}));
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
};

} // namespace game
