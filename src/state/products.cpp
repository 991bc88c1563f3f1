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

/// Older games wrote the record behind a line of its checksum.
std::optional<std::string> withoutOldSeal(std::string_view text) {
    if (!text.starts_with("checksum ")) return std::string(text);
    return unseal(std::string(text));
}

/// Entries of the four packs, each 0 or 1, and nothing else; where the game wrote it, an entry for every pack.
bool readsWhole(std::string_view text, bool ours) {
    const std::optional<std::string> record = withoutOldSeal(text);
    if (!record) return false;
    const Ini entries(*record);
    const auto sound = [&](const Pack& pack) {
        const std::optional<std::string> entry = entries.text(section, pack.id);
        return entry ? entry == "0" || entry == "1" : !ours;
    };
    const std::vector<std::string> sections = entries.sections();
    const std::vector<std::string> keys = entries.keys(section);
    const auto known = [](const std::string& key) { return std::ranges::count(packs, key, &Pack::id) > 0; };
    return !entries.damaged() && (sections.empty() || sections == std::vector<std::string>{section}) &&
           std::ranges::all_of(keys, known) && std::ranges::all_of(packs, sound);
}

} // namespace

PurchaseRecord::PurchaseRecord(Storage& storage, DamageLog& damage)
    : file(storage, damage, fileName, largestFile,
           [](std::string_view text, const std::string* model, bool ours) { return readsWhole(text, ours || model); }) {
    // What can still be read of a damaged record is kept.
    const std::string& found = file.contents().value_or("");
    const std::optional<std::string> record = withoutOldSeal(found);
    const Ini read(record.value_or(found.substr(std::min(found.find('\n') + 1, found.size()))));
    for (const Pack& pack : packs) entries[indexOf(pack)] = read.number(section, pack.id).value_or(0) != 0;
    edited = file.found() == Found::none || !file.upToDate();
}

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
    return file.store(record.serialised()) == Written::whole;
}

} // namespace game
