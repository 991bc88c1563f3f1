#pragma once

#include "state/catalogue.h"

#include <string>
#include <vector>

namespace game {

/// The catalogue's pieces of one kind and rarity, in order.
std::vector<const Piece*> piecesOf(PieceKind kind, Rarity rarity);

/// The player's progress through the catalogue.
class Collection {
public:
    struct Row {
        bool Unlocked = false;
        bool NewUnlock = false; ///< Unlocked, and not yet opened in the album.
    };

    /// Reads the saved grid. Rows are found by their art number, so damage to one leaves the others whole.
    explicit Collection(std::string_view grid = {});
    /// "name,art,unlocked,new" for each piece, joined by "|".
    std::string grid() const;
    /// Every row of a saved grid is of that form, no piece has two, and a piece is missing only from the grid of an
    /// older catalogue, which has no other pieces in its place.
    static bool readsWhole(std::string_view grid);

    Row& operator[](const Piece& piece) { return rows[rowOf(piece)]; }
    const Row& operator[](const Piece& piece) const { return rows[rowOf(piece)]; }

    int unlockedCount() const;
    bool anyNew() const;

private:
    std::array<Row, catalogue.size()> rows{};
};

} // namespace game
