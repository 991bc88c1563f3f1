#pragma once

#include "state/game.h"

// The one flow by which the store and the mini store sell stardust packs.
namespace game {

/// Starts a purchase, or tells the player why not. True when the device's dialog is on its way.
bool startPackPurchase(Game& game, const Pack& pack);

/// Has the device answer again for every payment that it holds and the game may not have granted.
void restorePurchases(Game& game);

/// Handles the device's waiting answers, up to the first that grants a pack, and returns that pack.
/// A payment is granted once, and the device keeps it until the grant is on disk.
const Pack* takeGrantedPack(Game& game);

} // namespace game
