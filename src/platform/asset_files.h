#pragma once

#include "platform/assets.h"

#include <filesystem>
#include <string>

// Where the build puts each asset, under the assets folder.
namespace platform {

inline std::filesystem::path fileOf(const Sprite& sprite, int frame, int band) {
    const std::string part = band == 0 ? "" : "_" + std::to_string(band);
    return "art/" + std::string(sprite.name) + "_" + std::to_string(frame) + part + ".png";
}

inline std::filesystem::path fileOf(const Sound& sound) { return "audio/" + std::string(sound.name) + ".ogg"; }

inline std::filesystem::path fileOf(const Font& font) { return "fonts/" + std::string(font.file); }

/// The whole of one of the files under the assets folder, read as the saves are: only a plain file, or a link to
/// one, is opened, and nothing waits on whatever else may stand in its place. Throws std::runtime_error, naming the
/// file, when it is missing, cannot be read or is anything else.
std::string readAsset(const std::filesystem::path& assets, const std::filesystem::path& file);

} // namespace platform
