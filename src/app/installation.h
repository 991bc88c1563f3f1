#pragma once

#include <filesystem>

// Where things are on a desktop machine. Each throws std::runtime_error, with a line for the player, when they are not.
namespace game {

/// The assets, beside the program in a build folder or under share/ in an installation. Every one is checked for.
std::filesystem::path findAssets();

/// The folder for saves, by the XDG rules.
std::filesystem::path defaultDataFolder();

} // namespace game
