#include "frontend/store/purchases.h"
#include "state/profile_fixture.h"

#include <sstream>

namespace game {
namespace {

using Values = std::map<std::pair<std::string, std::string>, std::string>;

Values valuesOf(const std::string& text) {
    const Ini ini(text);
    Values values;
    for (const std::string& section : ini.sections()) {
        for (const std::string& key : ini.keys(section)) values[{section, key}] = *ini.text(section, key);
    }
    return values;
}

/// The three files of a veteran, with a payment that the device holds and the game has still to hear of. Every
/// single bit of each is flipped in turn, and the game is launched on them, through the whole start-up on files
/// in memory. Each launch must keep every value and grant the payment, or else copy the damaged file aside and tell
/// the player. A flip that leaves another valid value is read as it stands.
class BitFlips : public ProfileFixture, public testing::WithParamInterface<std::tuple<const char*, int>> {
protected:
    static constexpr int slices = 4;

    void SetUp() override {
        launchVeteran({{"rank", 12},
                       {"storystep", 1251},
                       {"stardust", 345},
                       {"totalscore", 1234567},
                       {"fallenmoonpowerups", 3},
                       {"dailyprizenumber", 4},
                       {"soundon", 0}});
        Collection collection;
        for (const Piece& piece : catalogue) collection[piece].Unlocked = piece.art % 3 != 0;
        game().profile.saveCollection(collection);
        game().profile.recordReceipt(packs[0], "1700000000-1");
        game().profile.recordReceipt(packs[0], "1700000100-2");
        device().startPurchase(packs[1].id);
        device().answer(true);
        session->app().shutDown();
        ASSERT_EQ(storage.files.size(), 3U);
        originals = storage.files;
    }

    /// Launches on the files with one bit flipped, and takes the device's answers as the store does. Returns what
    /// was lost, if anything.
    std::string lossAfterFlipping(const std::string& name, std::size_t at, int bit) {
        storage.files = originals;
        std::string& damaged = storage.files[name];
        damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
        const std::string flipped = damaged;
        session->restart();
        restorePurchases(game());
        const Pack* granted = takeGrantedPack(game());
        step();

        const StandInDevice::Dialog* notice = device().dialog();
        if (storage.files.contains(name + ".bak")) {
            if (storage.files[name + ".bak"] != flipped) return "a copy that is not the file as found";
            if (!notice || notice->text.find(name + ".bak") == std::string::npos) return "a copy untold";
            return "";
        }
        if (notice) return "a notice with no copy: " + notice->text;
        if (!granted) return "the waiting payment";

        // A value is kept, or read as the flip left it.
        const Values before = valuesOf(originals[name]);
        const Values asFlipped = valuesOf(flipped);
        const Values after = valuesOf(storage.files[name]);
        const auto found = [](const Values& values, const auto& key) {
            const auto value = values.find(key);
            return value == values.end() ? std::string("(absent)") : value->second;
        };
        std::string receipts = " ";
        for (const auto& [key, value] : after) receipts += key.first == "receipts" ? value + " " : "";
        for (const auto& [key, value] : before) {
            const auto& [section, keyName] = key;
            std::string now = found(after, key);
            if (keyName == "maxsectorscore" || keyName == "storystepfinal") continue; // Set at every start.
            if (section == "unconsumed purchases") continue;                          // Granted, and so consumed.
            if (section == "receipts") {
                // A receipt tells a payment from every other, under whichever pack.
                std::istringstream words(asFlipped.contains(key) ? found(asFlipped, key) : value);
                for (std::string word; words >> word;) {
                    if (receipts.find(" " + word + " ") == std::string::npos) return "the receipt " + word;
                }
                continue;
            }
            if (keyName == "Grid") now = Collection(now).grid(); // Its names follow the catalogue.
            if (keyName == "stardust" && section == "game") {
                now = std::to_string(std::stoll(now) - granted->stardust);
            }
            // A notification's name is any text, so that a changed one is another notification.
            const bool renamed = section.starts_with("notification ") && !asFlipped.contains(key) &&
                                 std::ranges::any_of(after, [&](const auto& entry) {
                                     return entry.first.first.starts_with("notification ") &&
                                            !before.contains(entry.first) && entry.first.second == keyName &&
                                            entry.second == value;
                                 });
            const bool asItStands = asFlipped.contains(key) && now == found(asFlipped, key);
            if (now != value && !asItStands && !renamed)
                return section + "/" + keyName + " was " + value + ", is " + now;
        }
        return "";
    }

    void flipEveryBit() {
        const auto [name, slice] = GetParam();
        const std::size_t size = originals[name].size();
        for (std::size_t at = size * slice / slices; at < size * (slice + 1) / slices; ++at) {
            for (int bit = 0; bit < 8; ++bit) {
                ASSERT_EQ(lossAfterFlipping(name, at, bit), "")
                    << "bit " << bit << " of byte " << at << " of " << name << ", in "
                    << testing::PrintToString(originals[name].substr(at > 20 ? at - 20 : 0, 40));
            }
        }
    }

    std::map<std::string, std::string> originals;
};

TEST_P(BitFlips, NoneLosesAValueOrAPaymentUntold) { flipEveryBit(); }

INSTANTIATE_TEST_SUITE_P(EachFile, BitFlips,
                         testing::Combine(testing::Values("config.ini", "device.ini", "iap_data.dat"),
                                          testing::Range(0, 4)));

} // namespace
} // namespace game
