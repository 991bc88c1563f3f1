#include "state/profile.h"

#include "platform/repair/books.h"
#include "platform/repair/keys.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace game {
namespace {

constexpr auto fileName = "config.ini";
constexpr auto gameSection = "game";
constexpr auto planetsSection = "planets";
constexpr auto collectionSection = "Collection";
constexpr auto receiptsSection = "receipts";
/// The night that the map has still to settle. Its keys are there only once a night has been played.
constexpr auto nightSection = "night";

constexpr int currentVersion = 2;
/// A thousand times the size of a veteran's profile. A file beyond it is junk around whatever it still holds.
constexpr std::size_t largestFile = 4 << 20;
constexpr double missingNumber = -1;
constexpr auto missingText = "-1";

constexpr double maxRank = mostRank;
constexpr auto maxCount = static_cast<double>(mostOfACount);
// Far beyond any play.
constexpr DateTime maxDate = 1e11;

constexpr std::array pieceKindNames{"tree", "building", "jet", "chopper"};

const char* kindName(const Piece& piece) { return pieceKindNames[static_cast<int>(piece.kind)]; }

std::string planetKey(int slot, const char* field) { return "planet" + std::to_string(slot) + field; }

} // namespace

Profile::Profile(Storage& storage, DamageLog& damage, SavedGlobals& globals)
    : globals(globals), fields(listFields()),
      file(storage, damage, fileName, largestFile,
           [this](std::string_view text, const std::string* model, bool ours) {
               return readsWhole(text, model, ours);
           }),
      ini(file.contents().value_or("")) {
    if (file.found() == Found::damaged) {
        damaged = true;
        rescueDamagedKeys(rescueStrayKeys());
    } else {
        asRead = ini.serialised();
    }
}

/// Every heading and key is one that the game reads, every value one of its key's own, and nothing is there twice.
/// Where the game wrote the text, every key that it writes is there, and the version is its own.
bool Profile::readsWhole(std::string_view text, const std::string* model, bool ours) const {
    const Ini found{std::string(text)};
    if (found.damaged() || found.sections().empty()) return false;
    const std::vector<std::pair<std::string, std::string>> homes = homesOfKeys();
    const std::set<std::pair<std::string, std::string>> known(homes.begin(), homes.end());
    std::set<std::string> sections;
    for (const auto& [section, key] : homes) sections.insert(section);
    for (const std::string& section : found.sections()) {
        if (!sections.contains(section)) return false;
        for (const std::string& key : found.keys(section)) {
            if (!known.contains({section, key})) return false;
        }
    }
    const auto ownValue = [&](const Field& field) {
        const std::optional<std::string> value = found.text(field.section, field.key);
        if (!value) return true;
        if (std::holds_alternative<std::string*>(field.global)) return *value != missingText;
        const std::optional<double> number = found.number(field.section, field.key);
        return number && *number >= field.low && *number <= field.high;
    };
    if (!std::ranges::all_of(fields, ownValue)) return false;
    for (int slot = 1; slot <= planetSlots; ++slot) {
        const std::optional<std::string> kind = found.text(planetsSection, planetKey(slot, "collectible0"));
        const bool kindKnown = !kind || kind->empty() || std::ranges::count(pieceKindNames, *kind) > 0;
        const std::string art = planetKey(slot, "collectible1");
        if (!kindKnown || (found.text(planetsSection, art) && !found.number(planetsSection, art))) return false;
    }
    if (const std::optional<std::string> grid = found.text(collectionSection, "Grid")) {
        if (!Collection::readsWhole(*grid)) return false;
    }
    const auto versionOf = [](const Ini& ini) {
        const std::optional<double> version = ini.number(gameSection, "version");
        return version && *version >= 1 && *version == std::floor(*version) ? *version : missingNumber;
    };
    const bool versioned = found.text(gameSection, "version").has_value();
    if (versioned && versionOf(found) == missingNumber) return false;
    if (model) {
        const Ini copy(*model);
        for (const std::string& section : copy.sections()) {
            for (const std::string& key : copy.keys(section)) {
                if (!found.text(section, key)) return false;
            }
        }
        return versionOf(found) >= versionOf(copy);
    }
    if (!ours) return true;
    const auto written = [&](const auto& home) {
        return home.first == nightSection || home.first == receiptsSection || found.text(home.first, home.second);
    };
    return std::ranges::all_of(homes, written) && versionOf(found) >= currentVersion;
}

std::vector<Profile::Field> Profile::listFields() {
    std::vector<Field> fields;
    listGameFields(fields);
    for (int slot = 1; slot <= planetSlots; ++slot) listPlanetFields(fields, slot);
    fields.push_back({nightSection, "score", &globals.NightScore, 0, maxCount});
    fields.push_back({nightSection, "bunkerbonus", &globals.NightBunkerBonus});
    fields.push_back({nightSection, "planet", &globals.NightPlanet, 0, planetSlots});
    return fields;
}

void Profile::listGameFields(std::vector<Field>& fields) {
    const auto list = [&](std::string key, Address global, double low = 0, double high = 1) {
        fields.push_back({gameSection, std::move(key), global, low, high});
    };
    list("rank", &globals.Rank, 1, maxRank);
    list("totalscore", &globals.TotalScore, 0, maxCount);
    list("sectorscore", &globals.SectorScore, 0, maxCount);
    list("maxsectorscore", &globals.MaxSectorScore, 0, maxCount);
    list("topplanetscore", &globals.TopPlanetScore, 0, maxCount);
    list("stardust", &globals.Stardust, 0, maxCount);
    list("maxspeed", &globals.MaxSpeed);
    for (const Power power : allPowers) list(infoOf(power).stockKey, &globals.Powerups[power], 0, maxCount);
    list("tutorialstep", &globals.TutorialStep, tutorialStep::awakening, tutorialStep::finished);
    list("storystep", &globals.StoryStep, 0, StoryStepFinal);
    list("storystepfinal", &storyStepFinal, StoryStepFinal, StoryStepFinal);
    list("bright", &globals.Bright);
    for (std::size_t i = 0; i < globals.TutorialMapShown.size(); ++i) {
        list("tutorialmap" + std::to_string(i + 1) + "shown", &globals.TutorialMapShown[i]);
    }
    list("tutorialcollectionshown", &globals.TutorialCollectionShown);
    list("lastdailyprizedate", &globals.LastDailyPrizeDate, 0, maxDate);
    list("dailyprizenumber", &globals.DailyPrizeNumber, 0, 5);
    list("lastratingdate", &globals.LastRatingDate, 0, maxDate);
    list("rateneveragainchecked", &globals.RateNeverAgainChecked);
    list("signinneveragainchecked", &globals.SignInNeverAgainChecked);
    list("soundon", &globals.SoundOn);
}

void Profile::listPlanetFields(std::vector<Field>& fields, int slot) {
    PlanetRecord& planet = globals.Planet(slot);
    const auto list = [&](const char* field, Address global, double high) {
        fields.push_back({planetsSection, planetKey(slot, field), global, 0, high});
    };
    list("groundcolor", &planet.GroundColor, white);
    list("groundcolorday", &planet.GroundColorDay, white);
    list("treecolor", &planet.TreeColor, white);
    list("treecolorday", &planet.TreeColorDay, white);
    list("skycolor", &planet.SkyColor, white);
    list("detail", &planet.DetailSprite, 4);
    list("pop", &planet.Pop, 2);
    list("density", &planet.Density, 2);
    list("bunkerbeaten", &planet.BunkerBeaten, 1);
    fields.push_back({planetsSection, "name" + std::to_string(slot), &planet.Name});
    fields.push_back({planetsSection, "number" + std::to_string(slot), &planet.Number});
}

void Profile::load(DateTime now) {
    // A version that the game wrote is its own. Of a file that another wrote, one without a version is wiped, and
    // a version 1 save brought up to date; one that does not read is damage, and no reason to wipe the save or to
    // take the player back: the rest of the file is read as this version's.
    const std::optional<double> stored = ini.number(gameSection, "version");
    const bool known = stored && *stored >= 1 && *stored == std::floor(*stored);
    const bool unversioned = !file.ours() && (!ini.text(gameSection, "version") || stored == missingNumber);
    const double version = unversioned ? missingNumber : known && !file.ours() ? *stored : currentVersion;
    if (unversioned) wipe();
    if (!known || *stored < currentVersion) edit().setNumber(gameSection, "version", currentVersion);

    const bool ratingDateKnown = restore(globals.LastRatingDate);
    for (const Field& field : fields) {
        if (field.section == gameSection && !read(field)) write(field);
    }
    // In memory only: nobody is asked for a rating in their first sitting.
    if (!ratingDateKnown) globals.LastRatingDate = now + days(4);

    if (version < currentVersion) migrateFromVersion1();
    globals.MaxSectorScore = sectorTarget(globals.Rank);
    save(globals.MaxSectorScore);
}

void Profile::saveStocks() {
    for (Count& stock : globals.Powerups) save(stock);
}

bool Profile::restoreCollectible(int slot) {
    const std::optional<double> art = storedNumber(planetsSection, planetKey(slot, "collectible1"));
    if (!art) return false;
    const Piece* piece = pieceWithArt(*art);
    const bool sound = piece && ini.text(planetsSection, planetKey(slot, "collectible0")) == kindName(*piece);
    globals.Planet(slot).Collectible = sound ? piece : nullptr;
    return true;
}

void Profile::saveCollectible(int slot) {
    const Piece* piece = globals.Planet(slot).Collectible;
    edit().setText(planetsSection, planetKey(slot, "collectible0"), piece ? kindName(*piece) : "");
    edit().setNumber(planetsSection, planetKey(slot, "collectible1"), piece ? piece->art : 0);
}

Collection Profile::collection() const { return Collection(ini.text(collectionSection, "Grid").value_or("")); }

void Profile::saveCollection(const Collection& collection) {
    edit().setText(collectionSection, "Grid", collection.grid());
}

/// Each pack keeps every receipt granted for it, oldest first and a space between two. A profile of an older game
/// holds only the last one. A receipt names one payment, so one under another pack, where a damaged name may have
/// put it, was granted all the same; and so does one that a damaged byte changed, on either side.
bool Profile::recordReceipt(const Pack& pack, const std::string& receipt) {
    for (const std::string& each : ini.keys(receiptsSection)) {
        std::istringstream granted(ini.text(receiptsSection, each).value_or(""));
        for (std::string word; granted >> word;) {
            if (books::samePayment(word, receipt)) return false;
        }
    }
    const std::string granted = ini.text(receiptsSection, pack.id).value_or("");
    edit().setText(receiptsSection, pack.id, granted.empty() ? receipt : granted + " " + receipt);
    return true;
}

/// The damaged file is in its copy, so what is written of it is only what was understood: no comment goes back in,
/// least of all one that a key was taken back from, which would be taken again at the next start.
void Profile::setAside() {
    file.setAside();
    damaged = true;
}

namespace {

std::string withoutComments(const std::string& text) {
    std::string kept;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size()) + 1;
        const std::string_view line = std::string_view(text).substr(start, end - start);
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || (line[first] != ';' && line[first] != '#')) kept += line;
        start = end;
    }
    return kept;
}

} // namespace

bool Profile::flush() {
    // What could not be written is kept, and tried again every so often, as the device's file is.
    if (!edited && file.upToDate()) return true;
    if (!file.retryDue()) return false;
    const std::string text = damaged ? withoutComments(ini.serialised()) : ini.serialised();
    // A file that differs only in its layout has not changed, but for its seal and its copy.
    if (text != asRead || !file.upToDate()) {
        if (file.store(text) != Written::whole) return false;
        asRead.reset();
    }
    edited = false;
    return true;
}

const Profile::Field& Profile::fieldOf(Address global) const {
    const auto found = std::ranges::find(fields, global, &Field::global);
    if (found == fields.end()) throw std::logic_error("the profile has no key for this global");
    return *found;
}

bool Profile::read(const Field& field) {
    const auto readInto = [&]<class Value>(Value* global) {
        if constexpr (std::is_same_v<Value, std::string>) {
            std::string text = ini.text(field.section, field.key).value_or(missingText);
            if (text == missingText) return false;
            *global = std::move(text);
        } else {
            const std::optional<double> number = storedNumber(field.section, field.key);
            if (!number) return false;
            if (*number < field.low || *number > field.high) return false;
            *global = static_cast<Value>(*number);
        }
        return true;
    };
    return std::visit(readInto, field.global);
}

/// Empty when the key is missing, holds the mark of a missing value, or holds no number.
std::optional<double> Profile::storedNumber(const char* section, const std::string& key) const {
    const std::optional<double> number = ini.number(section, key);
    return number == missingNumber ? std::nullopt : number;
}

void Profile::write(const Field& field) {
    const auto writeFrom = [&]<class Value>(Value* global) {
        if constexpr (std::is_same_v<Value, std::string>) edit().setText(field.section, field.key, *global);
        else edit().setNumber(field.section, field.key, static_cast<double>(*global));
    };
    std::visit(writeFrom, field.global);
}

Ini& Profile::edit() {
    edited = true;
    file.retryNow();
    return ini;
}

void Profile::wipe() {
    setAside();
    for (const char* section : {planetsSection, gameSection, collectionSection}) edit().erase(section);
}

/// Every key that the game reads, with the section that it belongs in.
std::vector<std::pair<std::string, std::string>> Profile::homesOfKeys() const {
    std::vector<std::pair<std::string, std::string>> homes{{gameSection, "version"}};
    for (const Field& field : fields) homes.emplace_back(field.section, field.key);
    for (int slot = 1; slot <= planetSlots; ++slot) {
        homes.emplace_back(planetsSection, planetKey(slot, "collectible0"));
        homes.emplace_back(planetsSection, planetKey(slot, "collectible1"));
    }
    homes.emplace_back(collectionSection, "Grid");
    // A lost receipt would let the device's next answer for its payment be granted again.
    for (const Pack& pack : packs) homes.emplace_back(receiptsSection, pack.id);
    return homes;
}

/// A damaged heading leaves its keys in some other section. One bad byte should not cost a whole collection.
/// Returns the sections in which the keys of each section without its heading were found.
Profile::Strays Profile::rescueStrayKeys() {
    const std::vector<std::string> sections = ini.sections();
    const std::set<std::string> present(sections.begin(), sections.end());
    std::map<std::string, std::vector<std::string>> homesOfStrays;
    for (const auto& [home, key] : homesOfKeys()) {
        if (!present.contains(home)) homesOfStrays[key].push_back(home);
    }
    Strays strays;
    if (homesOfStrays.empty()) return strays;
    for (const std::string& section : sections) {
        for (const std::string& key : ini.keys(section)) {
            const auto homes = homesOfStrays.find(key);
            if (homes == homesOfStrays.end()) continue;
            for (const std::string& home : homes->second) {
                edit().setText(home, key, *ini.text(section, key));
                strays[home].insert(section);
            }
        }
    }
    return strays;
}

/// One bad byte at the head of a line, in a key's name or its '=', or in the end of the line before it, hides the key.
void Profile::rescueDamagedKeys(const Strays& strays) {
    std::map<std::string, std::vector<std::string>> names;
    for (const auto& [home, key] : homesOfKeys()) names[home].push_back(key);
    const std::vector<std::string> sections = ini.sections();
    std::optional<std::map<std::string, repair::Lines>> asFound;
    for (const auto& [section, keys] : names) {
        const auto stray = strays.find(section);
        const std::set<std::string> where = stray != strays.end()                   ? stray->second
                                            : std::ranges::count(sections, section) ? std::set{section}
                                                                                    : std::set<std::string>{};
        const bool lacking =
            std::ranges::any_of(keys, [&, &home = section](const auto& key) { return !ini.text(home, key); });
        if (!lacking || where.empty()) continue;
        if (!asFound) asFound = repair::Lines(file.contents().value_or("")).bySection();
        for (const std::string& found : where) {
            const auto lines = asFound->find(found);
            if (lines != asFound->end() && repair::takeBackKeys(ini, lines->second, section, keys)) edit();
        }
    }
}

/// A version 1 save that is past the start of rank 5 goes back to it, and takes the story up from there.
void Profile::migrateFromVersion1() {
    if (globals.Rank < 5) return;
    globals.Rank = 5;
    globals.StoryStep = 501;
    globals.SectorScore = 0;
    save(globals.Rank, globals.StoryStep, globals.SectorScore);
    for (PlanetRecord& planet : globals.Planets) {
        planet.BunkerBeaten = false;
        save(planet.BunkerBeaten);
    }
}

} // namespace game
