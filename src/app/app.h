#pragma once

#include "app/device_dialog.h"
#include "state/game.h"

namespace game {

/// The whole game on a stand-in device, with no window and no speaker. The window, the driver and the tests
/// all run one of these.
class App {
public:
    struct Options {
        std::filesystem::path assets;
        PlatformType platform;
        Clock clock;
        std::uint64_t seed;
    };

    /// Runs the start-up and draws the title. Throws std::runtime_error for a profile that cannot be read.
    App(Storage& storage, const Options& options);
    /// The same, with the settings of the assets already read.
    App(Storage& storage, const Options& options, const Settings& settings);

    void runFrame(const Input& input = {});
    /// For an orderly exit: whatever the room still holds is saved.
    void shutDown();

    std::span<const Draw> draws() { return game.canvas().draws(); }

private:
    void save();
    void saveDevice();

    DamageLog damage;

public:
    StandInDevice device;
    Game game;

private:
    DeviceDialog dialog{device};
};

} // namespace game
