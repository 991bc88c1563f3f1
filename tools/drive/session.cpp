/*
 * Every tap, step and answer plays its frames through send, which alone advances the count behind
 * both the clock and a restart's seed.
 */
#include "drive/session.h"

#include "app/installation.h"
#include "platform/asset_files.h"

namespace game {

Session::Session(Storage& storage, const Options& options) : storage(storage), options(options) { restart(); }

void Session::send(const Input& input) {
    // Counted first, so the clock has already moved on when the frame runs.
    ++frames;
    running->runFrame(input);
    std::ranges::copy(game().audio.justStarted(), std::back_inserter(sounds));
    if (afterFrame) afterFrame();
}

void Session::step(int count) {
    for (int i = 0; i < count; ++i) send({});
}

void Session::tap(Vec2 at) {
    send(Input::press(at));
    send(Input::release(at));
}

void Session::answer(bool yes) {
    device().answer(yes);
    step();
}

void Session::restart() {
    const Clock clock = [this] { return options.now + static_cast<double>(frames) / framesPerSecond; };
    // The count carries over: seed 1 restarted after 90 frames gives 91. The new App is built
    // before the old one is destroyed.
    running =
        std::make_unique<App>(storage, App::Options{assetFolder(), options.platform, clock, options.seed + frames},
                              Settings(assetSettings(), options.platform));
}

const std::filesystem::path& assetFolder() {
    static const std::filesystem::path folder = findAssets();
    return folder;
}

const Ini& assetSettings() {
    // The first call also finds the asset folder; later calls touch no files.
    static const Ini settings(readAsset(assetFolder(), "settings.ini"));
    return settings;
}

} // namespace game
