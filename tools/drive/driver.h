#pragma once

#include "drive/session.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/window.h"

#include <nlohmann/json_fwd.hpp>

namespace game {

/// Plays a session by text commands. docs/driver.md lists them.
class Driver {
public:
    explicit Driver(Session& session) : session(session) {}

    /// One line of JSON. A bad command gets an error, and changes nothing.
    std::string reply(const std::string& line);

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
