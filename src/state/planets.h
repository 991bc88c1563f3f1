#pragma once

#include "platform/random.h"
#include "state/globals.h"

namespace game {

class Game;

/// Ground and trees draw on the same two palettes; a night colour's day colour has the same index.
inline constexpr std::array groundPalette{rgb(25, 55, 25), rgb(55, 25, 25), rgb(25, 26, 55), rgb(55, 46, 25),
                                          rgb(45, 25, 55)};
inline constexpr std::array daylightPalette{rgb(0, 128, 0), rgb(119, 0, 0), rgb(76, 79, 199), rgb(128, 93, 0),
                                            rgb(84, 0, 128)};
inline constexpr std::array skyPalette{rgb(0, 255, 255), rgb(0, 255, 0), rgb(255, 0, 66), rgb(255, 187, 0),
                                       rgb(255, 0, 168)};

inline constexpr std::array PlanetName{
    "Epyon",    "Gallifray",     "Tiroll",   "Ayur",      "Optera",   "Lustiania", "Albion",    "Arakis",
    "Typhon",   "Pallas",        "Koboll",   "Haven",     "Qo'yeS",   "Betazid",   "Besbin",    "Yaven",
    "Cornaria", "Fortuna",       "Undomiel", "Ithil",     "Crypton",  "Gork",      "Genesis",   "Ceti Alpha",
    "Pandora",  "Gorgon",        "Rift",     "Twilight",  "Shadow",   "Styx",      "Babylon",   "Lud",
    "Calla",    "Saucer",        "Wright",   "Dezaduzor", "Obsidium", "Cobra",     "Machariel", "Imperium",
    "Palnon",   "Tannhauser",    "Acheron",  "Tullen",    "Gilead",   "Stark",     "Porter",    "Fireflight",
    "Reticula", "Transcendence", "Trinity",  "Catabatic", "S7evyn",   "Gundana",   "Dwarff",    "Markin",
    "Vreep",    "Capmon",        "Smog",     "Rowsdower", "Valis",    "Securo",    "Mulind",    "Perstif",
    "Alinfir"};

inline constexpr std::array PlanetNumber{"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};

/// A planet with a fresh look, stats and name, its bunker standing and no collectible yet.
PlanetRecord rollPlanet(Random& random, std::span<const char* const> names = PlanetName,
                        std::span<const char* const> numerals = PlanetNumber);

/// The piece that always lives on planets of this name, or null.
const Piece* determine_unique_collectible(std::string_view name);

/// Loads the sector's five planets from the profile. Whatever is missing is rolled and saved.
void loadSector(Game& game);
/// Rolls and saves five new planets.
void rollSector(Game& game);

} // namespace game
