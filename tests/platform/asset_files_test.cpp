#include "drive/session.h"
#include "platform/asset_files.h"
#include "platform/mixer.h"
#include "platform/scratch_folder.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/pictures.h"
#include "support/child_process.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>

namespace platform {
namespace {

namespace fs = std::filesystem;

/// Waits so long at most for a child, and then kills it. Empty when it had to be killed.
std::optional<int> statusWithin(pid_t child, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) return status;
        if (std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return std::nullopt;
}

// Each loader is handed a folder laid out as the assets are, in which one file is a pipe or a device: one that
// would never answer, and one that would never end. Each stops at once and names the file.
TEST(AssetFiles, APipeOrADeviceInPlaceOfAPictureASoundOrAFontStopsItsLoaderByName) {
    const struct {
        const char* kind;
        std::function<bool(const fs::path&)> make;
    } nodes[] = {
        {"a pipe", [](const fs::path& path) { return ::mkfifo(path.c_str(), 0644) == 0; }},
        // The numbers of the system's zero device, made anew in the test's own folder.
        {"a device", [](const fs::path& path) { return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0; }}};
    const struct {
        const char* what;
        fs::path file;
        std::function<void(const fs::path& assets)> load;
    } loaders[] = {
        {"picture", fileOf(game::spr_playButton, 0, 0),
         [](const fs::path& assets) { sdl::readFrame(assets, game::spr_playButton, 0, 1); }},
        {"sound", fileOf(game::snd_buttonClick),
         [](const fs::path& assets) {
             Audio audio;
             audio.play(game::snd_buttonClick, 10, 1);
             Mixer(assets).follow(audio.voices());
         }},
        {"font", fileOf(game::font_standard),
         [](const fs::path& assets) { sdl::Fonts(assets).width(game::font_standard, "Play"); }},
        {"settings", "settings.ini", [](const fs::path& assets) { readAsset(assets, "settings.ini"); }},
    };

    for (const auto& [kind, make] : nodes) {
        for (const auto& [what, file, load] : loaders) {
            SCOPED_TRACE(std::string(what) + " as " + kind);
            const ScratchFolder folder;
            const fs::path assets = folder.path / "assets";
            fs::create_directories((assets / file).parent_path());
            if (!make(assets / file)) {
                // Only root may make a device; a pipe is tried by everyone.
                if (errno != EPERM) ADD_FAILURE() << "cannot make " << kind;
                continue;
            }
            const pid_t child = game::inChild([&] {
                try {
                    load(assets);
                } catch (const std::runtime_error& error) {
                    const std::string said = error.what();
                    if (said.find((assets / file).string()) != std::string::npos) return true;
                    std::fprintf(stderr, "said: %s\n", said.c_str());
                }
                return false;
            });
            const std::optional<int> status = statusWithin(child, std::chrono::seconds(30));
            if (!status) ADD_FAILURE() << "still waiting on it";
            else EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "stopped, naming it: " << *status;
        }
    }
}

} // namespace
} // namespace platform
