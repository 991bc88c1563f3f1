#include "state/products.h"

#include "platform/ini.h"

#include <algorithm>
#include <utility>

namespace game {
namespace {

constexpr auto fileName = "iap_data.dat";
constexpr auto section = "products";
/// Far more than the record of every pack ever needs.
constexpr std::size_t largestFile = 64 << 10;

} // namespace

PurchaseRecord::PurchaseRecord(Storage& storage, DamageLog& damage)
    : file(storage, damage, fileName, largestFile), edited(!load()) {}

void PurchaseRecord::setOwed(const Pack& pack, bool owed) {
    entries[indexOf(pack)] = owed;
    edited = true;
}

void RestoreTally::end(PurchaseRecord& record) const {
    for (const Pack& pack : packs) {
        if (record.owed(pack) && !waiting[indexOf(pack)]) record.setOwed(pack, false);
    }
}

bool PurchaseRecord::flush() {
    if (!std::exchange(edited, false)) return true;
    Ini record;
    for (const Pack& pack : packs) record.setNumber(section, pack.id, owed(pack) ? 1 : 0);
    return file.store(seal(record.serialised())) == Written::whole;
}

bool PurchaseRecord::load() {
    const std::string& found = file.contents().value_or("");
    const std::optional<std::string> text = unseal(found);
    // Below the line of the checksum, a damaged record may still hold what it held.
    const Ini record(text.value_or(found.substr(std::min(found.find('\n') + 1, found.size()))));
    if (!text || record.damaged()) file.setAside();
    bool whole = text && !record.damaged() && !file.outsized();
    for (const Pack& pack : packs) {
        const std::optional<double> entry = record.number(section, pack.id);
        entries[indexOf(pack)] = entry.value_or(0) != 0;
        whole = whole && entry;
    }
    return whole;
}

} // namespace game
