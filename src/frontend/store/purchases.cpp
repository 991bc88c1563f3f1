#include "frontend/store/purchases.h"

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

const Pack* takeGrantedPack(Game& game) {
    if (!game.purchaseMap) return nullptr;
    while (const std::optional<PurchaseAnswer> answer = game.device.takePurchaseAnswer()) {
        game.profile.save(game.state.Stardust, game.state.Powerups[Power::FallenMoon]);
        const auto* pack = std::ranges::find(packs, answer->product, &Pack::id);
        if (!answer->paid || pack == packs.end()) continue;

        // The receipt and the stardust reach the disk in one write, so a payment that comes again is known.
        const bool isNew = game.profile.recordReceipt(*pack, answer->receipt);
        if (isNew) game.state.Stardust += pack->stardust;
        game.profile.save(game.state.Stardust);

        const bool safe = game.commit();
        if (safe) game.device.consume(pack->id);
        game.purchaseMap->setOwed(*pack, !safe);
        if (isNew) return pack;
    }
    return nullptr;
}

} // namespace game
