/*
 * Starts the desktop program and runs its loop until the window closes. The data folder is locked
 * first, then come the window, the app and the speaker. In each frame the window's input goes to
 * the app, whose voices go to the speaker, its draws to the window and its opened addresses to the
 * browser.
 */
#include "app/app.h"
#include "app/command_line.h"
#include "app/installation.h"
#include "platform/frame_pacer.h"
#include "platform/sdl/speaker.h"
#include "platform/sdl/window.h"

#include <iostream>
#include <thread>

namespace game {
namespace {

DateTime wallClock() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void play(const std::filesystem::path& dataFolder, PlatformType device, bool fullscreen) {
    const FolderLock lock(dataFolder); // Before anything is read, so that a second copy touches nothing.
    using Mode = sdl::Window::Mode;
    const std::filesystem::path assets = findAssets();
    sdl::Window window({assets, "Cometide", &spr_icon, fullscreen ? Mode::fullscreen : Mode::windowed});

    DiskStorage storage(lock);
    App app(storage, {assets, device, wallClock, std::random_device()()});
    // The handler holds a reference to the app. Being declared later, `farewell` is destroyed
    // first.
    const auto farewell = window.whenDisplayLost([&app] {
        app.shutDown();
        std::cerr << "cometide: the connection to the display was lost\n";
    });
    window.show(app.draws());
    sdl::Speaker speaker(assets); // After the title is up, since finding an audio device can be slow.
    if (!speaker.playing()) std::cerr << "cometide: no audio device was found, so the game plays without sound\n";

    FramePacer pacer(std::chrono::steady_clock::now());
    for (window.pollEvents(); !window.closed(); window.pollEvents()) {
        speaker.setSuspended(window.minimised());
        // A minimised window gets no frames, so the game halts where it is.
        if (window.minimised()) continue;

        app.runFrame(window.nextInput());
        speaker.follow(app.game.audio.voices());
        window.show(app.draws());
        // The exchange empties the device's list, so an address is opened once and not again on
        // the next frame.
        for (const std::string& address : std::exchange(app.device.opened, {})) sdl::openInBrowser(address);

        std::this_thread::sleep_until(pacer.nextFrame(std::chrono::steady_clock::now()));
    }
    app.shutDown();
}

} // namespace
} // namespace game

int main(int argc, char** argv) {
    std::string dataFolder;
    bool fullscreen = false;

    game::CommandLine commandLine("cometide", "Cometide: tap the stars and bring them down.");
    commandLine.addDataFolder(dataFolder, "Where saves are kept (default: $XDG_DATA_HOME/cometide)", false);
    commandLine.add_flag("--fullscreen", fullscreen, "Fill the screen");
    return commandLine.run(argc, argv, [&] {
        // The option refuses an empty name, so empty here means it was not given. The default is
        // looked up inside `run`, which turns its exception into an error line and status 1.
        game::play(dataFolder.empty() ? game::defaultDataFolder() : std::filesystem::path(dataFolder),
                   commandLine.device(), fullscreen);
    });
}
