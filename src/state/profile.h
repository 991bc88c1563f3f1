#pragma once

#include "platform/ini.h"
#include "platform/saved_file.h"
#include "state/collection.h"
#include "state/globals.h"

#include <map>
#include <set>

namespace game {

/// "config.ini". It knows the key and the range of every saved global, so callers name only the global:
///
///     profile.save(state.Stardust, state.Rank);
///
/// All that a frame saves reaches the disk together, in flush().
class Profile {
public:
    /// Throws std::runtime_error when there is a file that cannot be read, rather than ever write over it.
    /// A damaged file is set aside as "config.ini.bak" before it is replaced. What the game last wrote is read from
    /// the file's copy; where no copy is sound, what can be read of the file is kept.
    Profile(Storage& storage, DamageLog& damage, SavedGlobals& globals);

    /// What the file was found to be.
    Found found() const { return file.found(); }

    /// Loads section "game", completes it, and brings an old save up to date.
    void load(DateTime now);

    /// Gives a global its stored value. False, with the global untouched, when there is no sound one.
    template <class Global> bool restore(Global& global) { return read(fieldOf(&global)); }
    template <class... Global> void save(Global&... global) { (write(fieldOf(&global)), ...); }
    void saveStocks();

    /// False, with the slot untouched, when its collectible is still to be drawn.
    bool restoreCollectible(int slot);
    void saveCollectible(int slot);

    Collection collection() const;
    void saveCollection(const Collection& collection);

    /// Notes a payment by its receipt. False when it has been noted before, in this run or any other.
    bool recordReceipt(const Pack& pack, const std::string& receipt);

    /// Writes the file if anything has been saved since the last try. False when that fails.
    [[nodiscard]] bool flush();
    /// Has the next flush() try again at once, in case the last one failed, as at the close.
    void retry() {
        edited = true;
        file.retryAll();
    }

private:
    using Address = std::variant<bool*, int*, Count*, double*, std::string*>;

    struct Field {
        const char* section;
        std::string key;
        Address global;
        double low = 0;
        double high = 1;
    };

    std::vector<Field> listFields();
    void listGameFields(std::vector<Field>& fields);
    void listPlanetFields(std::vector<Field>& fields, int slot);
    const Field& fieldOf(Address global) const;
    bool read(const Field& field);
    std::optional<double> storedNumber(const char* section, const std::string& key) const;
    void write(const Field& field);
    Ini& edit();
    void setAside();

    bool readsWhole(std::string_view text, const std::string* model, bool ours) const;
    void wipe();
    std::vector<std::pair<std::string, std::string>> homesOfKeys() const;
    using Strays = std::map<std::string, std::set<std::string>>;
    Strays rescueStrayKeys();
    void rescueDamagedKeys(const Strays& strays);
    void migrateFromVersion1();

    SavedGlobals& globals;
    std::vector<Field> fields;
    SavedFile file;
    Ini ini;
    /// The file as read, laid out as it would be written; empty once it is written, or when it was damaged.
    std::optional<std::string> asRead;
    int storyStepFinal = StoryStepFinal;
    bool edited = false;
    bool damaged = false; ///< As found, with no sound copy; it has been set aside.
};

} // namespace game
