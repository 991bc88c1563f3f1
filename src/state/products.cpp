#include "state/products.h"

#include "platform/ini.h"

#include <utility>

namespace game {
namespace {

constexpr auto fileName = "iap_data.dat";
constexpr auto section = "products";

} // namespace

PurchaseRecord::PurchaseRecord(Storage& storage) : file(storage, fileName, storage.tryRead(fileName)), edited(!load()) {
    if (edited) entries = {};
}

void PurchaseRecord::setOwed(const Pack& pack, bool owed) {
    entries[indexOf(pack)] = owed;
    edited = true;
}

void PurchaseRecord::endRestore() {
    for (const Pack& pack : packs) {
        if (owed(pack) && !waiting[indexOf(pack)]) setOwed(pack, false);
    }
}

bool PurchaseRecord::flush() {
    if (!std::exchange(edited, false)) return true;
    Ini record;
    for (const Pack& pack : packs) record.setNumber(section, pack.id, owed(pack) ? 1 : 0);
    return file.store(seal(record.serialised()));
}

bool PurchaseRecord::load() {
    const Ini record(unseal(file.contents().value_or("")).value_or(""));
    for (const Pack& pack : packs) {
        const std::optional<double> entry = record.number(section, pack.id);
        if (!entry) return false;
        entries[indexOf(pack)] = *entry != 0;
    }
    return true;
}

} // namespace game
