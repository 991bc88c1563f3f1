/*
 * Decides whether a target that goes is paid for: onDestroy calls onWrecked unless slipAway was
 * the way out.
 */
#include "battle/targets/destructible.h"

namespace game {

void destructible::onCreate() {
    Scrolling::onCreate();
    edgeCheck.repeat(seconds(1));
}

void destructible::slipAway() {
    // Must come before destroy(), since onDestroy reads it.
    DestroyedByStar = false;
    destroy();
}

void destructible::onDestroy() {
    if (DestroyedByStar) onWrecked();
}

const Piece& destructible::drawPiece(PieceKind kind) const {
    std::vector<const Piece*> choices = piecesOf(kind, Rarity::common);
    // The collectible is one more entry in the draw: with four common pieces, it is the fifth.
    if (const Piece* local = collectible(kind)) choices.push_back(local);
    return *random().pick(choices);
}

const Piece* destructible::collectible(PieceKind kind) const {
    const Piece* piece = state().Current.Collectible;
    return piece && piece->kind == kind ? piece : nullptr;
}

} // namespace game
