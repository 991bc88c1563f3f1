// Any bytes as "device.ini" and as "iap_data.dat", behind a sound checksum or not: reading never fails, a damaged
// file is copied aside whole, and what is written reads back the same.
#include "check.h"
#include "platform/stand_in_device.h"
#include "state/products.h"

#include <cstdint>

namespace {

using namespace game;

struct Device {
    explicit Device(Storage& storage)
        : device(PlatformType::android, storage, damage, [] { return 1'800'000'000; }, {}) {
        device.restorePurchases();
        while (const std::optional<PurchaseAnswer> answer = device.takePurchaseAnswer()) answers.push_back(*answer);
        notifications = device.pendingNotifications().size();
        device.showLeaderboards();
        FUZZ_CHECK(device.flush());
    }

    DamageLog damage;
    StandInDevice device;
    std::vector<PurchaseAnswer> answers;
    std::size_t notifications = 0;
};

void checkDevice(const std::string& input) {
    MemoryStorage storage;
    storage.files["device.ini"] = input;
    const Device first(storage);
    if (storage.files.contains("device.ini.bak")) FUZZ_CHECK(storage.files["device.ini.bak"] == input);
    const Device second(storage);
    FUZZ_CHECK(second.answers.size() == first.answers.size() && second.notifications == first.notifications);
    for (std::size_t i = 0; i < first.answers.size(); ++i) {
        FUZZ_CHECK(second.answers[i].product == first.answers[i].product);
        FUZZ_CHECK(second.answers[i].receipt == first.answers[i].receipt);
    }
}

void checkRecord(const std::string& input) {
    MemoryStorage storage;
    storage.files["iap_data.dat"] = input;
    DamageLog damage;
    PurchaseRecord first(storage, damage);
    FUZZ_CHECK(first.flush());
    if (storage.files.contains("iap_data.dat.bak")) FUZZ_CHECK(storage.files["iap_data.dat.bak"] == input);
    const int writes = storage.writes;
    PurchaseRecord second(storage, damage);
    FUZZ_CHECK(second.flush() && storage.writes == writes);
    for (const Pack& pack : packs) FUZZ_CHECK(second.owed(pack) == first.owed(pack));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    checkDevice(input);
    checkRecord(input);
    checkRecord(platform::seal(input));
    return 0;
}
