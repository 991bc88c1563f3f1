/*
 * Sets up the running game from its services, puts its saves on disk and tells the player when
 * saving fails or damaged files turn up. commit() drives both reports, and a flag for each keeps
 * it to one message a game.
 */
#include "state/game.h"

#include <algorithm>
#include <utility>

namespace game {

// The profile takes addresses inside state, so state has to stay declared before it.
Game::Game(Services services, Furnisher furnisher)
    : World(std::move(furnisher)), storage(services.storage), damage(services.damage), device(services.device),
      now(std::move(services.clock)), settings(std::move(services.settings)), random(services.seed),
      profile(storage, damage, state) {}

// Both flushes run before either result is tested, so a failed profile does not hold back the
// purchase record. A failed record is reported too, but the result speaks for the profile alone.
bool Game::commit() {
    const bool profileSaved = profile.flush();
    const bool recordSaved = !purchaseMap || purchaseMap->flush();
    if (!profileSaved || !recordSaved) reportFailedSave();
    reportDamage();
    return profileSaved;
}

void Game::reportDamage() {
    const std::vector<DamageLog::Copy> made = damage.take();
    // The empty list is tested first, so that a commit with nothing to tell does not use up the
    // one message.
    if (made.empty() || std::exchange(damageReported, true)) return;
    std::string copies;
    for (const DamageLog::Copy& copy : made) copies += (copies.empty() ? "" : ", ") + copy.name;
    const bool mended = std::ranges::all_of(made, &DamageLog::Copy::mended);
    device.showMessage(mended ? "A damaged save was found and put right, since the game keeps every save twice. What "
                                "was found is kept in " +
                                    copies + "."
                              : "A damaged save was found. The game kept all that it could read, and put a copy of "
                                "what it found in " +
                                    copies + ".");
}

void Game::reportFailedSave() {
    // The flag is never cleared, so a later failure stays silent even after a good save in
    // between.
    if (std::exchange(saveFailureReported, true)) return;
    const auto why = [&] {
        switch (storage.lastRefusal()) {
        case Refusal::none: return "";
        case Refusal::full: return " The disk is full.";
        case Refusal::forbidden: return " The game is not allowed to write there.";
        case Refusal::inUse: return " Another copy of the game is running on the same saves.";
        case Refusal::inTheWay: return " Something that is not a save is in its place.";
        case Refusal::unreachable: return " Its folder or its disk cannot be reached.";
        case Refusal::failed: return " The disk or the system failed.";
        }
        return "";
    };
    device.showMessage(std::string("Your progress could not be saved.") + why() +
                       " You can play on, and the game will keep trying.");
}

// Where there is no leaderboard the score is dropped, not queued.
void Game::postScore(const std::string& leaderboard, Count points) {
    if (device.isPhone() && device.leaderboardsAvailable()) device.postScore(leaderboard, points);
}

} // namespace game
