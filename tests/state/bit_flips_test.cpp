#include "state/veteran_files.h"

#include <set>
#include <sstream>

namespace game {
namespace {

/// The three files of a veteran, with a payment that the device holds and the game has still to hear of. Every
/// byte of each is damaged in turn, and the game is launched on them, through the whole start-up on files in
/// memory, and takes the device's answers as the store does. Each launch must grant the payment, exactly once and
/// as a pack no smaller than the one paid, and keep every value, or else copy the damaged file aside and tell the
/// player. A change that leaves another valid value is read as it stands.
class BitFlips : public VeteranFiles, public testing::WithParamInterface<std::tuple<const char*, int>> {
public:
    static constexpr int slices = 4;

protected:
    void SetUp() override {
        writeVeteranFiles();
        ASSERT_EQ(storage.files.size(), 6U); // Each file and its copy.
    }

    /// Launches on the files with one of them damaged. Returns what was lost, if anything.
    std::string lossAfterDamage(const std::string& name, const std::string& damaged) {
        storage.files = originals;
        storage.files[name] = damaged;
        session->restart();
        const std::vector<const Pack*> granted = grantsOfARestore();
        step();

        if (granted.size() != 1) return "the waiting payment granted " + std::to_string(granted.size()) + " times";
        if (granted[0]->stardust < paid.stardust) return "a smaller pack than the one paid";

        const StandInDevice::Dialog* notice = device().dialog();
        const bool setAside = storage.files.contains(name + ".bak");
        if (setAside) {
            if (storage.files[name + ".bak"] != damaged) return "a copy that is not the file as found";
            if (!notice || notice->text.find(name + ".bak") == std::string::npos) return "a copy untold";
        } else if (notice) {
            return "a notice with no copy: " + notice->text;
        }

        std::string loss;
        if (!setAside) loss = lossOfValues(originals[name], damaged, storage.files[name], *granted[0]);
        if (loss.empty() && name != profileName) {
            const std::string& profile = originals[profileName];
            loss = lossOfValues(profile, profile, storage.files[profileName], *granted[0]);
        }
        if (!loss.empty()) return loss;

        session->restart();
        if (!grantsOfARestore().empty()) return "the waiting payment granted again at the next launch";
        return "";
    }

    /// A value that is neither kept nor read as the damage left it, if there is one.
    static std::string lossOfValues(const std::string& original, const std::string& damaged, const std::string& now,
                                    const Pack& granted) {
        const Values before = valuesOf(original);
        const Values asDamaged = valuesOf(damaged);
        const Values after = valuesOf(now);
        const auto found = [](const Values& values, const auto& key) {
            const auto value = values.find(key);
            return value == values.end() ? std::string("(absent)") : value->second;
        };
        std::set<std::string> receipts;
        for (const auto& [key, value] : after) {
            std::istringstream words(key.first == "receipts" ? value : "");
            for (std::string word; words >> word;) receipts.insert(word);
        }
        for (const auto& [key, value] : before) {
            const auto& [section, keyName] = key;
            std::string kept = found(after, key);
            if (keyName == "maxsectorscore" || keyName == "storystepfinal") continue; // Set at every start.
            if (section == "unconsumed purchases") continue;                          // Granted, and so consumed.
            if (section == "receipts") {
                // A receipt tells a payment from every other, under whichever pack.
                std::istringstream words(asDamaged.contains(key) ? found(asDamaged, key) : value);
                for (std::string word; words >> word;) {
                    if (!receipts.contains(word)) return "the receipt " + word;
                }
                continue;
            }
            if (keyName == "Grid") kept = Collection(kept).grid(); // Its names follow the catalogue.
            if (keyName == "stardust" && section == "game" && kept != "(absent)") {
                kept = std::to_string(std::stoll(kept) - granted.stardust);
            }
            // A notification's name is any text, so that a changed one is another notification.
            const bool renamed = section.starts_with("notification ") && !asDamaged.contains(key) &&
                                 std::ranges::any_of(after, [&](const auto& entry) {
                                     return entry.first.first.starts_with("notification ") &&
                                            !before.contains(entry.first) && entry.first.second == keyName &&
                                            entry.second == value;
                                 });
            const bool asItStands = asDamaged.contains(key) && kept == found(asDamaged, key);
            if (kept != value && !asItStands && !renamed)
                return section + "/" + keyName + " was " + value + ", is " + kept;
        }
        return "";
    }

    /// Damages each byte of this test's slice of its file in every way that `damage` gives, in turn.
    void damageEachByte(const std::function<std::vector<char>(char original)>& damage) {
        const auto [name, slice] = GetParam();
        const std::string& original = originals[name];
        const std::size_t size = original.size();
        for (std::size_t at = size * slice / slices; at < size * (slice + 1) / slices; ++at) {
            for (const char changed : damage(original[at])) {
                std::string damaged = original;
                damaged[at] = changed;
                ASSERT_EQ(lossAfterDamage(name, damaged), "")
                    << "byte " << at << " of " << name << " made " << testing::PrintToString(changed) << ", in "
                    << testing::PrintToString(original.substr(at > 20 ? at - 20 : 0, 40));
            }
        }
    }
};

TEST_P(BitFlips, NoneLosesAValueOrAPaymentUntold) {
    damageEachByte([](char original) {
        std::vector<char> flips;
        for (int bit = 0; bit < 8; ++bit) flips.push_back(static_cast<char>(original ^ (1 << bit)));
        return flips;
    });
}

/// The bytes that damage or a careless edit most often leaves: comment marks, blanks, line ends, a digit and a
/// letter.
TEST_P(BitFlips, NoChangedByteLosesAValueOrAPaymentUntold) {
    damageEachByte([](char original) {
        std::vector<char> changes;
        for (const char changed : {'#', ';', ' ', '\t', '\r', '\n', '7', 'q'}) {
            if (changed != original) changes.push_back(changed);
        }
        return changes;
    });
}

INSTANTIATE_TEST_SUITE_P(EachFile, BitFlips,
                         testing::Combine(testing::Values("config.ini", "device.ini", "iap_data.dat"),
                                          testing::Range(0, BitFlips::slices)));

} // namespace
} // namespace game
