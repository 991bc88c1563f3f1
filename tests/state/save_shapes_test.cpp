#include "frontend/menu.h"
#include "state/veteran_files.h"

namespace game {
namespace {

using Files = std::map<std::string, std::string>;

/// The lines of a text, each with its line end.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size() - 1) + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line;
    return text;
}

/// Every heading with every key and value under it, whatever their order.
std::map<std::string, std::map<std::string, std::string>> contentsOf(const Ini& ini) {
    std::map<std::string, std::map<std::string, std::string>> contents;
    for (const std::string& section : ini.sections()) {
        auto& keys = contents[section];
        for (const std::string& key : ini.keys(section)) keys[key] = *ini.text(section, key);
    }
    return contents;
}

/// Whether a changed file reads as the same headings, keys and values as it was written, and without a flaw. The
/// device's books hold no comments: a line that opens as one is a key whose first byte was damaged, but for a last
/// line whole, which is where the game closes a file with its seal.
bool readsAsWritten(const std::string& name, const std::string& written, const std::string& changed) {
    const bool books = name.starts_with("device.ini");
    const auto read = [&](std::string text) {
        const std::size_t last = text.rfind('\n', text.size() - std::min<std::size_t>(text.size(), 2)) + 1;
        const bool comment = text.ends_with('\n') && (text[last] == ';' || text[last] == '#');
        if (books && comment) text.resize(last);
        return std::make_unique<Ini>(std::move(text), books ? Ini::Comments::damage : Ini::Comments::allowed);
    };
    const std::unique_ptr<Ini> now = read(changed);
    return !now->damaged() && contentsOf(*now) == contentsOf(*read(written));
}

std::string namesOf(const Files& files) {
    std::string names;
    for (const auto& [name, contents] : files) names += (names.empty() ? "" : ", ") + name;
    return names;
}

bool sameNames(const Files& one, const Files& other) {
    return std::ranges::equal(one, other, [](const auto& a, const auto& b) { return a.first == b.first; });
}

/// The part of a text around a place, to show where a damage lies.
std::string around(const std::string& text, std::size_t at) {
    return testing::PrintToString(text.substr(at > 24 ? at - 24 : 0, 48));
}

/// Two values, from where they first differ when they are long, as a grid is.
std::string difference(const std::string& was, const std::string& is) {
    constexpr std::size_t shown = 40;
    const std::size_t from = std::ranges::mismatch(was, is).in1 - was.begin();
    const std::size_t start = was.size() > shown || is.size() > shown ? from - std::min<std::size_t>(from, 8) : 0;
    const auto part = [&](const std::string& value) {
        return (start > 0 ? "..." : "") + value.substr(std::min(start, value.size()), shown) +
               (value.size() > start + shown ? "..." : "");
    };
    return "was " + part(was) + ", is " + part(is);
}

enum class Shape { lineLost, neighboursSwapped, writtenTwice, cut };

struct Damage {
    std::string text;
    std::string what;
};

/// Each damage of a shape to a text, in order.
std::vector<Damage> damagesOf(const std::string& text, Shape shape) {
    const std::vector<std::string> lines = linesOf(text);
    std::vector<Damage> damages;
    const auto add = [&](std::vector<std::string> changed, const std::string& what) {
        std::string damaged = joined(changed);
        if (damaged != text) damages.push_back({std::move(damaged), what});
    };
    for (std::size_t i = 0; i < lines.size() && shape != Shape::cut; ++i) {
        const std::string& line = lines[i];
        const std::string where = "line " + std::to_string(i + 1) + " " + testing::PrintToString(line);
        std::vector<std::string> changed = lines;
        if (shape == Shape::lineLost) {
            changed.erase(changed.begin() + static_cast<std::ptrdiff_t>(i));
            add(changed, where + " lost");
        } else if (shape == Shape::neighboursSwapped && i + 1 < lines.size()) {
            std::swap(changed[i], changed[i + 1]);
            add(changed, where + " swapped with the next");
        } else if (shape == Shape::writtenTwice && (line.starts_with('[') || line.find('=') != std::string::npos)) {
            changed.insert(changed.begin() + static_cast<std::ptrdiff_t>(i) + 1, line);
            add(changed, where + " written twice");
            const std::size_t equals = line.find('=');
            if (line.starts_with('[') || equals == std::string::npos) continue;
            // The same key again, with another value that would read.
            const std::string value = line.substr(equals + 1) == "7\n" ? "8\n" : "7\n";
            changed[i + 1] = line.substr(0, equals + 1) + value;
            add(changed, where + " written again as " + testing::PrintToString(changed[i + 1]));
        }
    }
    for (std::size_t size = 0; size < text.size() && shape == Shape::cut; ++size) {
        damages.push_back(
            {text.substr(0, size), "cut to " + std::to_string(size) + " bytes, at " + around(text, size)});
    }
    return damages;
}

/// Tries each damage, and expects none to go wrong; tells how many did, and how the first few did.
void expectNoFault(const std::vector<Damage>& damages, std::size_t first, std::size_t end,
                   const std::function<std::string(const std::string& damaged)>& faultAfter) {
    std::vector<std::string> faults;
    for (std::size_t i = first; i < end; ++i) {
        if (std::string fault = faultAfter(damages[i].text); !fault.empty()) {
            faults.push_back(damages[i].what + ": " + fault);
        }
    }
    std::string shown;
    for (std::size_t i = 0; i < std::min<std::size_t>(faults.size(), 4); ++i) shown += "\n  " + faults[i];
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << end - first << " damages went wrong:" << shown;
}

/// The files that a real session left a veteran with, each damaged in turn, in a shape that a crash, a disk or a
/// careless hand leaves: a line lost, two neighbouring lines swapped, a heading or a key written twice, the file cut
/// short. Either the file is damaged or its copy, never both. Each launch takes the device's answers as the store
/// does, and must grant the waiting payment exactly once, keep every value, receipt and album entry that the game
/// last wrote, and tell the player once, naming the copy aside that holds the damaged bytes, exactly when the
/// damaged file no longer reads as what was written; and the next launch must grant and tell nothing.
class SaveShapes : public VeteranFiles, public testing::WithParamInterface<std::tuple<const char*, bool, Shape, int>> {
public:
    static constexpr int slices = 4;

protected:
    struct Outcome {
        std::vector<const Pack*> granted;
        std::vector<std::string> notices;
    };

    void SetUp() override {
        writeVeteranFiles();
        const Outcome undamaged = launchAndVisitTheStore(originals);
        ASSERT_EQ(undamaged.granted, std::vector{&paid});
        ASSERT_EQ(undamaged.notices, std::vector<std::string>{});
        afterTheGrant = storage.files;
        ASSERT_EQ(lossAgainst(afterTheGrant, grantedOnce()), "");
    }

    /// A launch as after a crash, on these files, and a visit to the store.
    Outcome launchAndVisitTheStore(const Files& files) {
        storage.files = files;
        session.emplace(storage, Session::Options{});
        Outcome outcome{grantsOfARestore(), {}};
        step();
        for (; device().dialog(); device().answer(true)) outcome.notices.push_back(device().dialog()->text);
        return outcome;
    }

    /// What the game last wrote, with the waiting payment granted once: the pack's stardust added, its receipt
    /// noted among those of the packs granted earlier, and the payment consumed.
    Files grantedOnce() const {
        const std::string receipt =
            Ini(originals.at("device.ini")).text("unconsumed purchases", paid.id).value_or("(none)");
        Files expected;
        for (const auto& [name, text] : originals) {
            Ini ini(text);
            if (name.starts_with(profileName)) {
                ini.setNumber("game", "stardust", *ini.number("game", "stardust") + paid.stardust);
                ini.setText("receipts", paid.id, receipt);
            } else if (name.starts_with("device.ini")) {
                ini.erase("unconsumed purchases", paid.id);
            }
            expected[name] = ini.serialised();
        }
        return expected;
    }

    /// A file of the three, or a copy of one, that holds a value other than it should, if there is one.
    std::string lossAgainst(const Files& files, const Files& expected) {
        for (const auto& [name, text] : expected) {
            if (!files.contains(name)) return name + " is gone";
            if (name.ends_with(".bak")) continue;
            const Values should = valuesOf(text);
            const Values is = valuesOf(files.at(name));
            for (const auto& [key, value] : should) {
                const auto found = is.find(key);
                const std::string now = found == is.end() ? "(absent)" : found->second;
                if (now != value) return name + ": " + key.first + "/" + key.second + " " + difference(value, now);
            }
            for (const auto& [key, value] : is) {
                if (!should.contains(key)) return name + ": " + key.first + "/" + key.second + " came in";
            }
        }
        return "";
    }

    /// Launches on the files with one of them, or a copy of one, damaged, and then again. Returns what went wrong.
    std::string faultAfter(const std::string& file, const std::string& name, const std::string& damaged) {
        Files files = originals;
        files[name] = damaged;
        const std::string aside = name + ".bak";
        const bool told = !readsAsWritten(name, originals.at(name), damaged);
        Files expected = afterTheGrant;
        if (told) expected[aside] = damaged;

        for (const bool again : {false, true}) {
            const std::string launch = again ? "at the next launch, " : "";
            const Outcome outcome = launchAndVisitTheStore(again ? Files(storage.files) : files);
            const std::size_t grants = outcome.granted.size();
            if (grants != (again ? 0 : 1) || (grants == 1 && outcome.granted[0] != &paid)) {
                return launch + "the payment for " + paid.id + " granted as " + std::to_string(grants) + " packs";
            }
            if (const std::string loss = lossAgainst(storage.files, expected); !loss.empty()) return launch + loss;
            if (!sameNames(storage.files, expected)) {
                return launch + "files " + namesOf(storage.files) + " where there should be " + namesOf(expected);
            }
            if (told && storage.files.at(aside) != damaged) return aside + " does not hold the damaged bytes";
            const bool toldOnce = outcome.notices.size() == 1 && outcome.notices[0].find(aside) != std::string::npos;
            if (told && !again && !toldOnce) return "told " + testing::PrintToString(outcome.notices);
            if ((!told || again) && !outcome.notices.empty()) return launch + "told " + outcome.notices[0];
            // What was damaged is whole again, whichever of the two was taken.
            const auto copy = storage.files.find(file + ".copy");
            if (told && (copy == storage.files.end() || copy->second != storage.files.at(file))) {
                return file + " and its copy differ";
            }
        }
        return "";
    }

    Files afterTheGrant;
};

TEST_P(SaveShapes, NoneLosesAValueOrAPaymentAndThePlayerIsToldExactlyWhenTheFileReadsOtherwise) {
    const auto [file, copy, shape, slice] = GetParam();
    const std::string name = file + std::string(copy ? ".copy" : "");
    ASSERT_TRUE(originals.contains(name)) << "the game wrote no " << name;
    const std::vector<Damage> damages = damagesOf(originals.at(name), shape);
    expectNoFault(damages, damages.size() * slice / slices, damages.size() * (slice + 1) / slices,
                  [&](const std::string& damaged) { return faultAfter(file, name, damaged); });
}

std::string nameOfShapes(const testing::TestParamInfo<SaveShapes::ParamType>& info) {
    const auto [file, copy, shape, slice] = info.param;
    std::string name = file;
    std::ranges::replace(name, '.', '_');
    constexpr std::array shapes{"LineLost", "NeighboursSwapped", "WrittenTwice", "Cut"};
    return name + (copy ? "_copy_" : "_") + shapes.at(static_cast<std::size_t>(shape)) + std::to_string(slice);
}

INSTANTIATE_TEST_SUITE_P(EachFile, SaveShapes,
                         testing::Combine(testing::Values("config.ini", "device.ini", "iap_data.dat"), testing::Bool(),
                                          testing::Values(Shape::lineLost, Shape::neighboursSwapped,
                                                          Shape::writtenTwice, Shape::cut),
                                          testing::Range(0, SaveShapes::slices)),
                         nameOfShapes);

/// The game was stopped after a pack's grant was on disk and before the device had recorded its consumption: the
/// profile holds the grant and the payment's receipt, and the device still holds the payment. Then the receipt is
/// damaged, in the profile or on the device. Whatever the damage, the payment is not granted again.
class KilledBeforeTheConsumption : public VeteranFiles {
protected:
    void SetUp() override {
        writeVeteranFiles();
        session.emplace(storage, Session::Options{});
        ASSERT_EQ(grantsOfARestore(), std::vector{&paid});
        grantedStardust = state().Stardust;
        killed = storage.files;
        for (const char* name : {"device.ini", "device.ini.copy"}) {
            if (originals.contains(name)) killed[name] = originals[name];
        }
        receipt = Ini(originals["device.ini"]).text("unconsumed purchases", paid.id).value_or("");
        ASSERT_NE(receipt, "");
    }

    /// The damages to the receipt's line in a file: one byte of the receipt changed, at each place, in two ways; and
    /// unless only bytes are to change, the file cut at each place inside the line, and the line lost.
    std::vector<Damage> receiptDamages(const std::string& name, bool cutsAndLosses = true) {
        const std::string& text = killed[name];
        const std::size_t at = text.find(receipt);
        const std::size_t start = text.rfind('\n', at) + 1;
        const std::size_t end = text.find('\n', at);
        std::vector<Damage> damages;
        for (std::size_t place = at; place < at + receipt.size(); ++place) {
            for (const char changed : {static_cast<char>(text[place] ^ 1), text[place] == '7' ? '8' : '7'}) {
                std::string damaged = text;
                damaged[place] = changed;
                damages.push_back({damaged, "byte " + std::to_string(place) + " made " +
                                                testing::PrintToString(changed) + ", in " + around(text, place)});
            }
        }
        if (!cutsAndLosses) return damages;
        for (std::size_t size = start + 1; size <= end; ++size) {
            damages.push_back({text.substr(0, size), "cut to " + std::to_string(size) + " bytes, in its line"});
        }
        damages.push_back({text.substr(0, start) + text.substr(end + 1), "its line lost"});
        return damages;
    }

    /// Launches on the files, and again on what that left. Returns what went wrong.
    std::string regrantOn(const Files& files) {
        storage.files = files;
        for (const char* launch : {"", "at the next launch, "}) {
            session.emplace(storage, Session::Options{});
            const std::size_t grants = grantsOfARestore().size();
            step();
            if (grants > 0) return std::string(launch) + "granted again " + std::to_string(grants) + " times";
            if (state().Stardust != grantedStardust) {
                return std::string(launch) + "stardust " + std::to_string(state().Stardust) + " where the grant left " +
                       std::to_string(grantedStardust);
            }
            if (saved("stardust") != static_cast<double>(grantedStardust)) {
                return std::string(launch) + "other stardust saved";
            }
        }
        return "";
    }

    Files killed;
    std::string receipt;
    Count grantedStardust = 0;
};

TEST_F(KilledBeforeTheConsumption, AReceiptDamagedInTheProfileGrantsNothingTwice) {
    const std::vector<Damage> damages = receiptDamages(profileName);
    expectNoFault(damages, 0, damages.size(), [&](const std::string& damaged) {
        Files files = killed;
        files[profileName] = damaged;
        return regrantOn(files);
    });
}

TEST_F(KilledBeforeTheConsumption, AReceiptDamagedOnTheDeviceGrantsNothingTwice) {
    const std::vector<Damage> damages = receiptDamages("device.ini");
    expectNoFault(damages, 0, damages.size(), [&](const std::string& damaged) {
        Files files = killed;
        files["device.ini"] = damaged;
        return regrantOn(files);
    });
}

/// Neither of the device's books is sound: a receipt one byte from a granted one is that payment, never a new one.
TEST_F(KilledBeforeTheConsumption, AReceiptDamagedInBothCopiesOfTheDevicesBooksGrantsNothingTwice) {
    ASSERT_TRUE(killed.contains("device.ini.copy")) << "the game wrote no device.ini.copy";
    ASSERT_EQ(killed["device.ini.copy"], killed["device.ini"]);
    const std::vector<Damage> damages = receiptDamages("device.ini", false);
    expectNoFault(damages, 0, damages.size(), [&](const std::string& damaged) {
        Files files = killed;
        files["device.ini"] = files["device.ini.copy"] = damaged;
        return regrantOn(files);
    });
}

/// A profile written by hand, by a script or by an older build has no seal and no copy: it is read as it stands.
class HandWritten : public ProfileFixture {};

TEST_F(HandWritten, APartialProfileStartsAtItsValuesAndTheRestAsAtAFirstStartUntold) {
    launch();
    Ini firstStart(file());
    firstStart.setNumber("game", "rank", 7);
    firstStart.setNumber("game", "stardust", 500);
    firstStart.setNumber("game", "maxsectorscore", static_cast<double>(sectorTarget(7)));

    storage.files = {{"config.ini", "[game]\nversion=2\nrank=7\nstardust=500\n"}};
    launch();
    EXPECT_EQ(state().Rank, 7);
    EXPECT_EQ(state().Stardust, 500);
    EXPECT_EQ(sectionOf(file(), "game"), sectionOf(firstStart.serialised(), "game"));
    EXPECT_EQ(game().profile.collection().unlockedCount(), 0);
    for (const auto& [name, contents] : storage.files) EXPECT_EQ(name.find(".bak"), std::string::npos) << name;
    EXPECT_EQ(device().dialog(), nullptr) << device().dialog()->text;

    ASSERT_EQ(room(), "room_menu");
    tap<playButton>();
    EXPECT_EQ(room(), "room_tutorialBlack");
}

} // namespace
} // namespace game
