#include "frontend/store/purchases.h"

// A paid pack arrives exactly once, however the game is stopped and whichever write fails. A payment goes through
// four steps, and none begins before the one before it is on disk:
//
//  1. The device records the payment, as paid and not consumed, and only then answers that it is paid. A purchase
//     that it cannot record is refused, and costs nothing.
//  2. The game adds the pack's stardust and notes the payment's receipt, both in the profile, so in one write.
//  3. The game consumes the payment.
//  4. The device records the consumption, and keeps trying until it can.
//
// Stopped before 2 is on disk, the device still holds the payment and answers it again at the next restore: it is
// granted then. Stopped after 2 and before 4 is on disk, the payment is answered again too, but the profile knows its
// receipt: it is consumed and not granted again. The profile keeps every receipt that it has granted, so no payment,
// old or new, can be taken for another.
//
// While a grant is only in memory the pack is marked owed in the purchase record, and not sold again: on the device a
// second payment would take the place of the first. The mark goes once the grant is on disk, or when a restore finds
// that the device holds no payment for the pack, as after its record was lost.

namespace game {

bool startPackPurchase(Game& game, const Pack& pack) {
    if (!game.purchaseMap) return false;
    switch (game.device.storeStatus()) {
    case StoreStatus::ready:
        if (!game.purchaseMap->owed(pack)) {
            game.device.startPurchase(pack.id);
            return true;
        }
        game.device.showMessage("Already purchased");
        break;
    case StoreStatus::notInitialised: game.device.showMessage("Not initialized."); break;
    case StoreStatus::unavailable: game.device.showMessage("Store not available"); break;
    case StoreStatus::connecting: break;
    }
    return false;
}

void restorePurchases(Game& game) {
    game.restoreTally.start();
    game.device.restorePurchases();
}

const Pack* takeGrantedPack(Game& game) {
    if (!game.purchaseMap) return nullptr;
    PurchaseRecord& record = *game.purchaseMap;
    while (const std::optional<PurchaseAnswer> answer = game.device.takePurchaseAnswer()) {
        if (answer->endsRestore()) {
            game.restoreTally.end(record);
            continue;
        }
        game.profile.save(game.state.Stardust, game.state.Powerups[Power::FallenMoon]);
        const auto* pack = std::ranges::find(packs, answer->product, &Pack::id);
        if (!answer->paid || pack == packs.end()) continue;

        game.restoreTally.noteWaiting(*pack);
        const bool isNew = game.profile.recordReceipt(*pack, answer->receipt);
        if (isNew) grow(game.state.Stardust, pack->stardust);
        game.profile.save(game.state.Stardust);

        const bool onDisk = game.commit();
        if (onDisk) game.device.consume(pack->id);
        record.setOwed(*pack, !onDisk);
        if (isNew) return pack;
    }
    return nullptr;
}

} // namespace game
