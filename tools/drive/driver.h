#pragma once

#include "drive/session.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/window.h"

#include <nlohmann/json_fwd.hpp>

#include <iosfwd>

namespace game {

/// Plays a session by text commands. docs/driver.md lists them.
class Driver {
public:
    explicit Driver(Session& session) : session(session) {}

    /// One line of JSON. A bad command gets an error, and changes nothing.
    std::string reply(const std::string& line);

    /// The longest line taken as a command. A longer one is refused without being held.
    static constexpr std::size_t longestLine = 64 * 1024;

    /// Answers each line of the input on the output, to the input's end. Throws std::runtime_error when a reply
    /// cannot be written, since a script that reads none of them would take the game for playing on.
    void serve(std::istream& commands, std::ostream& replies);

private:
    using Json = nlohmann::ordered_json;
    using Words = std::vector<std::string>;

    Json run(const std::string& command, const Words& arguments);
    Json play(const Input& input);
    Json state();
    Json list(const std::string& kind);
    Json drawn();
    Json sounds();
    Json device();
    Json shot(const std::string& file);

    Session& session;
    sdl::Fonts fonts{assetFolder()};
    std::unique_ptr<sdl::Window> camera; ///< Opened by the first shot.
};

} // namespace game
