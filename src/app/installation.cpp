/*
 * Works out the two folders that a desktop run needs: the assets from where the program itself
 * lies, the saves from the environment. The assets are checked file by file here, so a gap stops
 * the start instead of surfacing in play.
 */
#include "app/installation.h"

#include "platform/asset_files.h"
#include "platform/sdl/window.h"
#include "state/assets.h"

#include <cstdlib>

namespace game {
namespace {

namespace fs = std::filesystem;

/// Empty unless the variable holds an absolute path.
fs::path folderFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value && value[0] == '/' ? value : "";
}

} // namespace

fs::path findAssets() {
    const fs::path program = sdl::programFolder();
    const fs::path installed = (program / COMETIDE_INSTALLED_ASSETS).lexically_normal();
    // A folder beside the program wins. If neither exists, that path is kept, so the error names
    // it.
    fs::path assets = !fs::exists(program / "assets") && fs::exists(installed) ? installed : program / "assets";

    const auto require = [&](const fs::path& file) {
        if (!fs::exists(assets / file)) throw std::runtime_error("missing asset " + (assets / file).string());
    };
    for (const Sprite* sprite : allSprites) {
        for (int frame = 0; frame < sprite->frames; ++frame) {
            // A sprite of four frames in two bands makes eight checks.
            for (int band = 0; band < sprite->baking.bands; ++band) require(fileOf(*sprite, frame, band));
        }
    }
    for (const Sound* sound : allSounds) require(fileOf(*sound));
    for (const Font* font : {&font_standard, &font_largerBold}) require(fileOf(*font));
    return assets;
}

fs::path defaultDataFolder() {
    // A relative XDG_DATA_HOME, such as "saves", is passed over and HOME is tried.
    if (const fs::path data = folderFromEnvironment("XDG_DATA_HOME"); !data.empty()) return data / "cometide";
    if (const fs::path home = folderFromEnvironment("HOME"); !home.empty()) return home / ".local/share/cometide";
    throw std::runtime_error("no folder for saves: set HOME, or pass --data-dir");
}

} // namespace game
