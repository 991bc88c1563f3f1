/*
 * Fills the sector's slots with planets, either keeping what the profile holds and rolling the
 * rest, or replacing everything. Both ways run through fillSector, which rolls a whole planet
 * first and then settles it field by field against the profile. Collectibles come last, because a
 * planet's final name can decide its piece.
 */
#include "state/planets.h"

#include "state/game.h"

namespace game {
namespace {

// Rows with fewer than four names end in empty ones.
struct Homeworlds {
    int art;
    std::array<std::string_view, 4> names;
};

constexpr std::array<Homeworlds, 13> homeworlds{{
    {105, {"Cornaria", "Fortuna"}},
    {107, {"Saucer", "Palnon"}},
    {58, {"Lud", "Calla", "Gilead", "Tullen"}},
    {59, {"Tannhauser"}},
    {89, {"Tiroll", "Optera"}},
    {109, {"Epyon", "Gundana"}},
    {60, {"Undomiel", "Ithil"}},
    {111, {"Qo'yeS", "Betazid", "Genesis", "Ceti Alpha"}},
    {113, {"Yaven", "Besbin"}},
    {61, {"Wright", "Dezaduzor", "Obsidium"}},
    {91, {"Capmon"}},
    {68, {"Dwarff"}},
    {93, {"Smog"}},
}};

enum class Saved { keep, replace };

// The match is by index: night rgb(55, 25, 25) is at 1 and gives rgb(119, 0, 0). A colour outside
// the palette gives the fallback.
Colour daylightFor(Colour night, Colour otherwise) {
    const auto* found = std::ranges::find(groundPalette, night);
    return found == groundPalette.end() ? otherwise : daylightPalette[found - groundPalette.begin()];
}

const Piece* drawCollectible(Random& random) {
    if (!random.oneIn(10)) return nullptr;
    const auto kind = static_cast<PieceKind>(random.whole(0, 3));
    return random.pick(piecesOf(kind, Rarity::random));
}

void determine_collectibles(Game& game, Saved saved) {
    for (int slot = 1; slot <= planetSlots; ++slot) {
        PlanetRecord& planet = game.state.Planet(slot);
        const Piece* unique = determine_unique_collectible(planet.Name);
        // A name's own piece overrides whatever is stored. A stored art number of 0 also counts as
        // restored, so a slot saved without a piece is not drawn again at the next start.
        if (!unique && saved == Saved::keep && game.profile.restoreCollectible(slot)) continue;
        planet.Collectible = unique ? unique : drawCollectible(game.random);
        game.profile.saveCollectible(slot);
    }
}

void fillSector(Game& game, Saved saved) {
    // When keeping, a field that cannot be restored holds on to its rolled value, which is then
    // saved. The profile finds keys by address, so these must be the state's own fields, not
    // copies.
    const auto settle = [&](auto&... fields) {
        const auto one = [&](auto& field) {
            if (saved == Saved::replace || !game.profile.restore(field)) game.profile.save(field);
        };
        (one(fields), ...);
    };
    for (PlanetRecord& planet : game.state.Planets) {
        planet = rollPlanet(game.random);
        // Night colours settle before the day colours are worked out. A stored ground of rgb(25,
        // 26, 55) with no day colour then gets its partner rgb(76, 79, 199), not that of the
        // rolled ground.
        settle(planet.GroundColor, planet.TreeColor);
        planet.GroundColorDay = daylightFor(planet.GroundColor, planet.GroundColorDay);
        planet.TreeColorDay = daylightFor(planet.TreeColor, planet.TreeColorDay);
        settle(planet.GroundColorDay, planet.TreeColorDay, planet.SkyColor, planet.DetailSprite, planet.Pop,
               planet.Density, planet.BunkerBeaten, planet.Name, planet.Number);
    }
    determine_collectibles(game, saved);
}

} // namespace

PlanetRecord rollPlanet(Random& random, std::span<const char* const> names, std::span<const char* const> numerals) {
    const std::size_t ground = random.index(groundPalette.size());
    const std::size_t trees = random.index(groundPalette.size());
    return {.GroundColor = groundPalette[ground],
            .GroundColorDay = daylightPalette[ground],
            .TreeColor = groundPalette[trees],
            .TreeColorDay = daylightPalette[trees],
            .SkyColor = random.pick(skyPalette),
            .DetailSprite = random.whole(0, 4),
            .Pop = random.whole(0, 2),
            .Density = random.whole(0, 2),
            .Name = random.pick(names),
            .Number = random.pick(numerals)};
}

const Piece* determine_unique_collectible(std::string_view name) {
    for (const auto& [art, names] : homeworlds) {
        // Without the test for an empty name, it would match the unused entries of the first row
        // and give art 105.
        if (!name.empty() && std::ranges::count(names, name) > 0) return pieceWithArt(art);
    }
    return nullptr;
}

void loadSector(Game& game) { fillSector(game, Saved::keep); }

void rollSector(Game& game) { fillSector(game, Saved::replace); }

} // namespace game
