#pragma once

#include "frontend/collection/album.h"

namespace game {

/// One piece up close, with its name and its entry in the field guide. Opening it counts as having seen the piece.
class collectionWindow : public Actor {
public:
    explicit collectionWindow(collectionPiece& tile)
        : Actor(spr_collectionWindow, layer::window), piece(tile.piece), Unlocked(tile.Unlocked), Originator(tile) {
        opaque = true;
    }

private:
    void onCreate() override;
    void onDraw(Canvas& canvas) override;
    void show();

    const Piece& piece;
    bool Unlocked;
    Handle<collectionPiece> Originator;
    double pieceFrame = 1;
    Alarm opening{this, [this] { show(); }};
};

} // namespace game
