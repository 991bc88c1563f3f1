/*
 * Runs the game a frame at a time over the device. Input passes through the dialog first, the game
 * gets what is left, and the dialog is drawn last so that it lies on top. Start-up, frames and
 * shutdown share one save, which commits the game before it flushes the device.
 */
#include "app/app.h"

#include "app/room_contents.h"
#include "platform/asset_files.h"

namespace game {
namespace {

Settings readSettings(const App::Options& options) {
    return {Ini(readAsset(options.assets, "settings.ini")), options.platform};
}

} // namespace

App::App(Storage& storage, const Options& options) : App(storage, options, readSettings(options)) {}

App::App(Storage& storage, const Options& options, const Settings& settings)
    : device(options.platform, storage, damage, options.clock,
             {{settings.highestRankLeaderboard, "Highest rank"},
              {settings.topPlanetScoreLeaderboard, "Top planet score"}}),
      game({storage, damage, device, options.clock, settings, options.seed},
           [this](World&, const Room& room) { furnishRoom(game, room); }) {
    game.open(room_start);
    save();
    dialog.draw(game.canvas());
}

void App::runFrame(const Input& input) {
    // Filtering can answer the open dialog and so change the device, which is why it comes before
    // the device is saved.
    const Input forGame = dialog.filter(input);
    saveDevice(); // A payment is on the device's books before the game hears of it.

    game.audio.advance();
    game.runFrame(forGame);
    save();
    dialog.draw(game.canvas());
}

void App::shutDown() {
    game.close();
    game.profile.retry();
    device.retry();
    save();
}

void App::save() {
    game.commit();
    saveDevice();
}

void App::saveDevice() {
    // A flush that returns false is reported to the game, and the frame carries on.
    if (!device.flush()) game.reportFailedSave();
}

} // namespace game
