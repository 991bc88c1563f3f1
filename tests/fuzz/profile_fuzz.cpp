// Any bytes as "config.ini", alone and beside the sound copy of a profile that the game wrote: the load never fails,
// a damaged file is copied aside whole, one mended from its copy holds just what the copy does, and what is written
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

namespace {

using namespace game;

bool sameProgress(const SavedGlobals& one, const SavedGlobals& other) {
    return one.Rank == other.Rank && one.Stardust == other.Stardust && one.TutorialStep == other.TutorialStep &&
           one.Powerups == other.Powerups;
}

/// A veteran's profile as the game writes it.
const std::string& writtenProfile() {
    static const std::string written = [] {
        MemoryStorage storage;
        storage.files["config.ini"] = "[game]\nversion=2\nrank=12\nstardust=345\ntutorialstep=10000\n";
        const Loaded veteran(storage);
        return storage.files.at("config.ini");
    }();
    return written;
}

void loadTwice(const std::string& input, const std::optional<std::string>& copy) {
    MemoryStorage storage;
    storage.files["config.ini"] = input;
    if (copy) storage.files["config.ini.copy"] = *copy;
    const Loaded first(storage);
    if (storage.files.contains("config.ini.bak")) FUZZ_CHECK(storage.files["config.ini.bak"] == input);
    if (copy && first.profile.found() == Found::mended) {
        MemoryStorage model;
        model.files["config.ini"] = *copy;
        FUZZ_CHECK(sameProgress(Loaded(model).globals, first.globals));
    }

    const int writes = storage.writes;
    const Loaded second(storage);
    FUZZ_CHECK(storage.writes == writes);
    FUZZ_CHECK(sameProgress(second.globals, first.globals));
    FUZZ_CHECK(second.profile.collection().grid() == first.profile.collection().grid());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    loadTwice(input, std::nullopt);
    loadTwice(input, writtenProfile());
    return 0;
}
