// Any bytes as "config.ini": the load never fails, a damaged file is copied aside whole, and what is written
// loads back to the same progress without being written again.
#include "check.h"
#include "state/profile.h"

#include <cstdint>

namespace game {
namespace {

struct Loaded {
    explicit Loaded(Storage& storage) : profile(storage, damage, globals) {
        // As the start-up does: every planet key that is missing is written.
        profile.load(1'800'000'000);
        const auto restoreOrSave = [this](auto&... global) {
            ((profile.restore(global) || (profile.save(global), true)), ...);
        };
        for (int slot = 1; slot <= planetSlots; ++slot) {
            PlanetRecord& planet = globals.Planet(slot);
            restoreOrSave(planet.GroundColor, planet.GroundColorDay, planet.TreeColor, planet.TreeColorDay,
                          planet.SkyColor, planet.DetailSprite, planet.Pop, planet.Density, planet.BunkerBeaten,
                          planet.Name, planet.Number);
            if (!profile.restoreCollectible(slot)) profile.saveCollectible(slot);
        }
        profile.saveCollection(profile.collection());
        FUZZ_CHECK(profile.flush());
    }

    SavedGlobals globals;
    DamageLog damage;
    Profile profile;
};

} // namespace
} // namespace game

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace game;
    const std::string input(reinterpret_cast<const char*>(data), size);
    MemoryStorage storage;
    storage.files["config.ini"] = input;
    const Loaded first(storage);
    if (storage.files.contains("config.ini.bak")) FUZZ_CHECK(storage.files["config.ini.bak"] == input);

    const int writes = storage.writes;
    const Loaded second(storage);
    FUZZ_CHECK(storage.writes == writes);
    FUZZ_CHECK(second.globals.Rank == first.globals.Rank && second.globals.Stardust == first.globals.Stardust &&
               second.globals.TutorialStep == first.globals.TutorialStep &&
               second.globals.Powerups == first.globals.Powerups);
    FUZZ_CHECK(second.profile.collection().grid() == first.profile.collection().grid());
    return 0;
}
