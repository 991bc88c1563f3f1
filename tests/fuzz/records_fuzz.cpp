// Any bytes as "device.ini" and as "iap_data.dat", behind a sound checksum or not: reading never fails, a damaged
// file is copied aside whole and told of once, and what is written reads back the same: a second launch on it finds
// no damage, writes nothing and answers as the first did.
#include "check.h"
#include "platform/repair/books.h"
#include "platform/stand_in_device.h"
#include "state/products.h"

#include <cstdint>
#include <map>
#include <memory>

namespace {

using namespace game;

/// A launch of the device as the game's start-up and store use it.
struct Launch {
    explicit Launch(Storage& storage)
        : device(PlatformType::android, storage, damage, [] { return 1'800'000'000; },
                 {{"cometide.android.highest_rank", "Highest rank"}, {"cometide.android.top_planet", "Top planet"}}) {
        std::vector<Product> products;
        for (const Pack& pack : packs) products.push_back({pack.id, pack.title()});
        device.registerProducts(std::move(products));
        device.restorePurchases();
        while (const std::optional<PurchaseAnswer> answer = device.takePurchaseAnswer()) {
            answers.push_back(answer->product + "=" + answer->receipt + (answer->paid ? "" : " unpaid"));
        }
        for (const Notification& each : device.pendingNotifications()) {
            notifications.push_back(each.id + "\n" + each.title + "\n" + each.message + "\n" +
                                    std::to_string(each.time));
        }
        signedIn = device.signedIn();
        device.showLeaderboards();
        while (const StandInDevice::Dialog* dialog = device.dialog()) {
            dialogs.push_back(dialog->text);
            device.answer(true);
        }
        FUZZ_CHECK(device.flush());
        told = damage.take();
    }

    bool operator==(const Launch& other) const {
        return answers == other.answers && notifications == other.notifications && signedIn == other.signedIn &&
               dialogs == other.dialogs;
    }

    DamageLog damage;
    StandInDevice device;
    std::vector<std::string> answers;
    std::vector<std::string> notifications;
    bool signedIn = false;
    std::vector<std::string> dialogs;
    std::vector<DamageLog::Copy> told;
};

/// The first launch on the input may copy it aside and tell; the second launch, on what the first wrote, finds it
/// sound, writes nothing and holds what the first did.
void checkLaunchedTwice(const std::string& name, const std::string& input, const auto& launch,
                        const std::optional<std::string>& copy = std::nullopt) {
    MemoryStorage storage;
    storage.files[name] = input;
    if (copy) storage.files[SavedFile::copyOf(name)] = *copy;
    const auto first = launch(storage);
    FUZZ_CHECK(first->told.size() == storage.files.count(name + ".bak"));
    if (storage.files.contains(name + ".bak")) FUZZ_CHECK(storage.files[name + ".bak"] == input);
    const std::map<std::string, std::string> files = storage.files;
    const int writes = storage.writes;
    const auto second = launch(storage);
    FUZZ_CHECK(second->told.empty() && storage.writes == writes && storage.files == files);
    FUZZ_CHECK(*second == *first);
}

struct Record {
    explicit Record(Storage& storage) : record(storage, damage) {
        FUZZ_CHECK(record.flush());
        for (const Pack& pack : packs) owed.push_back(record.owed(pack));
        told = damage.take();
    }

    bool operator==(const Record& other) const { return owed == other.owed; }

    DamageLog damage;
    PurchaseRecord record;
    std::vector<bool> owed;
    std::vector<DamageLog::Copy> told;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto device = [](Storage& storage) { return std::make_unique<Launch>(storage); };
    const auto record = [](Storage& storage) { return std::make_unique<Record>(storage); };
    checkLaunchedTwice("device.ini", input, device);
    checkLaunchedTwice("iap_data.dat", input, record);
    checkLaunchedTwice("iap_data.dat", platform::seal(input), record);
    // Beside the sound copy of books and of a record that the game wrote.
    static const std::string books = SavedFile::sealed("[account]\npurchases=1\n\n[unconsumed purchases]\nstardust2=" +
                                                       platform::books::receipt("stardust2", 1.8e9, 1, 42) + "\n");
    checkLaunchedTwice("device.ini", input, device, books);
    static const std::string owed =
        SavedFile::sealed("[products]\nstardust1=0\nstardust2=1\nstardust3=0\nstardust4=0\n");
    checkLaunchedTwice("iap_data.dat", input, record, owed);
    return 0;
}
