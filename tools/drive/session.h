#pragma once

#include "app/app.h"

#include <utility>

namespace game {

/// A game played by a program: no window, and a clock that gains a thirtieth of a second each frame.
/// The driver, the bots, the tests and the benchmarks all play through one.
class Session {
public:
    struct Options {
        std::uint64_t seed = 1;
        PlatformType platform = PlatformType::android;
        DateTime now = 1'800'000'000;
    };

    Session(Storage& storage, const Options& options);

    App& app() { return *running; }
    Game& game() { return running->game; }
    Globals& state() { return game().state; }
    StandInDevice& device() { return running->device; }

    /// Runs one frame.
    void send(const Input& input);
    void step(int count = 1);
    /// Two frames: the press, and the release.
    void tap(Vec2 at);
    /// Taps the middle of an instance's box.
    void tap(const Instance& target) { tap(target.box().centre()); }
    /// Answers the device's dialog, and runs one frame.
    void answer(bool yes);

    /// Launches the game again on the same files, as after a crash: nothing more is saved.
    void restart();
    void skipTime(double secondsToSkip) { options.now += secondsToSkip; }
    std::int64_t framesPlayed() const { return frames; }

    /// The sounds started since the last call.
    std::vector<const Sound*> takeSounds() { return std::exchange(sounds, {}); }

    /// For whoever wants to watch.
    std::function<void()> afterFrame;

private:
    Storage& storage;
    Options options;
    std::int64_t frames = 0;
    std::vector<const Sound*> sounds;
    std::unique_ptr<App> running;
};

/// The assets of the build that made this program, checked once.
const std::filesystem::path& assetFolder();
/// The settings among those assets, read once: so a forked copy of a test that has since given up its rights, and
/// may not enter the build folder, starts its games all the same.
const Ini& assetSettings();

} // namespace game
