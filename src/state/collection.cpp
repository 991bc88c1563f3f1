/*
 * Turns the album's state into text and back, one row for each catalogue piece: name, art number,
 * unlocked, new. Reading goes by art number alone, so names and the order of rows do not matter.
 * The constructor takes what it can find, while readsWhole() is the strict check of a text's form
 * and changes nothing.
 */
#include "state/collection.h"

#include <algorithm>
#include <string>
#include <utility>

namespace game {
namespace {

// The commas on both sides keep a number from matching inside a longer one: ",62," is not found in
// ",162,".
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
        // A piece without a row keeps its default flags.
        if (found == std::string_view::npos) continue;
        // The three characters after the art number: "1,0" is unlocked and no longer new.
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

bool Collection::readsWhole(std::string_view grid) {
    std::array<bool, catalogue.size()> found{};
    bool others = false;
    // An empty text, or a separator at the end, gives an empty row, which fails for want of
    // commas.
    for (std::size_t start = 0; start <= grid.size();) {
        const std::size_t end = std::min(grid.find('|', start), grid.size());
        std::string_view row = grid.substr(start, end - start);
        start = end + 1;
        // From the right: the name may hold anything but the separator.
        std::array<std::string_view, 3> numbers;
        for (auto number = numbers.rbegin(); number != numbers.rend(); ++number) {
            const std::size_t comma = row.rfind(',');
            if (comma == std::string_view::npos) return false;
            *number = row.substr(comma + 1);
            row = row.substr(0, comma);
        }
        const auto [art, unlocked, isNew] = numbers;
        const bool digits = !art.empty() && std::ranges::all_of(art, [](char c) { return c >= '0' && c <= '9'; });
        const auto flag = [](std::string_view text) { return text == "0" || text == "1"; };
        // Six digits at most keep std::stoi() within the range of int.
        if (!digits || art.size() > 6 || !flag(unlocked) || !flag(isNew)) return false;
        const Piece* piece = pieceWithArt(std::stoi(std::string(art)));
        if (!piece) others = true;
        else if (std::exchange(found[rowOf(*piece)], true)) return false;
    }
    // Unknown numbers pass only beside a full catalogue: 62 and 63 alone are accepted, 62 and 999
    // are not.
    return !others || std::ranges::all_of(found, std::identity());
}

int Collection::unlockedCount() const { return static_cast<int>(std::ranges::count(rows, true, &Row::Unlocked)); }

bool Collection::anyNew() const { return std::ranges::any_of(rows, &Row::NewUnlock); }

} // namespace game
