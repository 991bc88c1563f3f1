#pragma once

#include "platform/audio.h"
#include "platform/random.h"
#include "state/profile.h"
#include "state/settings.h"

namespace game {

/// What a game is handed from outside. The same services and the same input give the same game.
struct Services {
    Storage& storage;
    DamageLog& damage; ///< The copies of damaged files, for the player to be told of.
    Device& device;
    Clock clock;
    Settings settings;
    std::uint64_t seed;
};

/// One running game: the world, and all that outlasts its rooms.
class Game : public World {
public:
    Game(Services services, Furnisher furnisher);

    /// Puts on disk what has been saved. On a failure the game goes on from memory, the player is told once,
    /// and the next save tries again. True when the profile got there. The player is also told, once, of the
    /// damaged files that were copied aside.
    bool commit();
    void reportFailedSave();

    void postScore(const std::string& leaderboard, Count points);

    Storage& storage;
    DamageLog& damage;
    Device& device;
    const Clock now;
    const Settings settings;
    Random random;
    Audio audio;
    Globals state;
    Profile profile;
    std::optional<PurchaseRecord> purchaseMap; ///< Only where there is a store.
    RestoreTally restoreTally;

private:
    void reportDamage();

    bool saveFailureReported = false;
    bool damageReported = false;
};

} // namespace game
