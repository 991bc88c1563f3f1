#include "state/collection.h"

#include <algorithm>

namespace game {
namespace {

std::string artColumn(const Piece& piece) { return "," + std::to_string(piece.art) + ","; }

} // namespace

std::vector<const Piece*> piecesOf(PieceKind kind, Rarity rarity) {
    std::vector<const Piece*> pieces;
    for (const Piece& piece : catalogue) {
        if (piece.kind == kind && piece.rarity == rarity) pieces.push_back(&piece);
    }
    return pieces;
}

Collection::Collection(std::string_view grid) {
    for (const Piece& piece : catalogue) {
        const std::string column = artColumn(piece);
        const std::size_t found = grid.find(column);
        if (found == std::string_view::npos) continue;
        const std::string_view flags = grid.substr(found + column.size(), 3);
        (*this)[piece] = {.Unlocked = flags.starts_with('1'), .NewUnlock = flags.ends_with(",1")};
    }
}

std::string Collection::grid() const {
    std::string text;
    for (const Piece& piece : catalogue) {
        const Row& row = (*this)[piece];
        text.append(text.empty() ? "" : "|").append(piece.name).append(artColumn(piece));
        text.append(row.Unlocked ? "1," : "0,").append(row.NewUnlock ? "1" : "0");
    }
    return text;
}

int Collection::unlockedCount() const { return static_cast<int>(std::ranges::count(rows, true, &Row::Unlocked)); }

bool Collection::anyNew() const { return std::ranges::any_of(rows, &Row::NewUnlock); }

} // namespace game
