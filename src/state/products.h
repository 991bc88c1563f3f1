#pragma once

#include "platform/saved_file.h"
#include "state/assets.h"

namespace game {

/// Stardust for real money.
struct Pack {
    const char* id;
    int stardust;
    const char* price;
    const Sprite& picture;

    std::string title() const { return std::to_string(stardust) + " Stardust"; }
};

inline constexpr std::array<Pack, 4> packs{{
    {"stardust1", 250, "$0.99", spr_buyStardust1},
    {"stardust2", 800, "$2.99", spr_buyStardust2},
    {"stardust3", 3000, "$9.99", spr_buyStardust3},
    {"stardust4", 7000, "$19.99", spr_buyStardust4},
}};

constexpr int indexOf(const Pack& pack) { return static_cast<int>(&pack - packs.data()); }

/// Which packs are bought and not yet safely granted. Kept, with a checksum, in "iap_data.dat".
class PurchaseRecord {
public:
    /// A missing entry reads as 0. A damaged file is set aside as "iap_data.dat.bak" before it is replaced, and the
    /// entries that can still be read are kept. Throws std::runtime_error when there is a file that cannot be read.
    PurchaseRecord(Storage& storage, DamageLog& damage);

    bool owed(const Pack& pack) const { return entries[indexOf(pack)]; }
    void setOwed(const Pack& pack, bool owed);

    /// Writes the record if it has been set since the last try. False when that fails.
    [[nodiscard]] bool flush();

private:
    SavedFile file;
    std::array<bool, packs.size()> entries{};
    bool edited = false;
};

/// The packs for which the device has answered with a payment since a restore of its purchases began.
class RestoreTally {
public:
    void start() { waiting = {}; }
    void noteWaiting(const Pack& pack) { waiting[indexOf(pack)] = true; }
    /// The restore is over: a pack for which the device holds no payment is owed nothing, and can be bought again.
    void end(PurchaseRecord& record) const;

private:
    std::array<bool, packs.size()> waiting{};
};

} // namespace game
