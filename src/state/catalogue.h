#pragma once

#include "state/assets.h"

namespace game {

enum class PieceKind { tree, building, jet, chopper };

/// How a piece comes into battles.
enum class Rarity {
    common, ///< On every planet.
    random, ///< On a planet that drew it.
    named,  ///< On the planets of certain names.
};

/// One thing that can be destroyed and collected.
struct Piece {
    std::string_view name;
    int art; ///< Its number in saves.
    PieceKind kind;
    Rarity rarity;
    const Sprite& picture;
    const Sprite* dayPicture = nullptr; ///< Aircraft only. On the ground, frame 1 of the picture is the day.
    bool contrail = false;
    const Sprite* hull = nullptr; ///< Drawn beneath the picture: frame 0 by night, 1 by day.
};

/// A piece's row is its place in the album and in the field guide.
inline constexpr auto catalogue = [] {
    using enum PieceKind;
    using enum Rarity;
    return std::array<Piece, 36>{{
        {"Deciduous Tree", 62, tree, common, spr_tree1},
        {"Swamp Tree", 63, tree, common, spr_tree2},
        {"Conifer Tree", 64, tree, common, spr_tree3},
        {"Industrial Facility", 47, building, common, spr_building1},
        {"Residential Complex", 48, building, common, spr_building2},
        {"Commercial Hub", 49, building, common, spr_building3},
        {"Cargo Jet", 99, jet, common, spr_jet1, &spr_jet1Day, true},
        {"Chopper", 83, chopper, common, spr_chopper1, &spr_chopper1Day},
        {"Fruit Tree", 65, tree, random, spr_tree4},
        {"Fork Tree", 66, tree, random, spr_tree5},
        {"Disk Tree", 67, tree, random, spr_tree6},
        {"Luxury Suites", 50, building, random, spr_building4},
        {"Coil Power Plant", 51, building, random, spr_building5},
        {"Arcology", 52, building, random, spr_building6},
        {"Solar Generator", 53, building, random, spr_building7},
        {"Magma Pump", 54, building, random, spr_building8},
        {"Airport", 55, building, random, spr_building9},
        {"Casino Resort", 56, building, random, spr_building10},
        {"Paradise Biodome", 57, building, random, spr_building11},
        {"Superiority Fighter", 101, jet, random, spr_jet2, &spr_jet2Day, true},
        {"Shuttle", 103, jet, random, spr_jet3, &spr_jet3Day, true},
        {"Transport Skiff", 85, chopper, random, spr_chopper2, &spr_chopper2Day},
        {"Observer Drone", 87, chopper, random, spr_chopper3, &spr_chopper3Day},
        {"Plump Cap", 68, tree, named, spr_plumpCap},
        {"Black Tower", 58, building, named, spr_blackTower},
        {"Warp Gate", 59, building, named, spr_warpGate},
        {"Murdor", 60, building, named, spr_murdor},
        {"Workshop", 61, building, named, spr_workshop},
        {"Airwing", 105, jet, named, spr_airwing, &spr_airwingDay, true},
        {"Saucer", 107, jet, named, spr_saucer, &spr_saucer, false, &spr_saucerBody},
        {"Mobile Suit", 109, jet, named, spr_mech, &spr_mechDay},
        {"Cruiser", 111, jet, named, spr_cruiser, &spr_cruiserDay},
        {"Destroyer", 113, jet, named, spr_destroyer, &spr_destroyerDay, true},
        {"Envid", 89, chopper, named, spr_envid, &spr_envidDay},
        {"Orb Beast", 91, chopper, named, spr_orbBeast, &spr_orbBeastDay},
        {"Dragon", 93, chopper, named, spr_dragon, &spr_dragonDay},
    }};
}();

constexpr std::size_t rowOf(const Piece& piece) { return static_cast<std::size_t>(&piece - catalogue.data()); }

/// Null for a number that is not in the catalogue.
constexpr const Piece* pieceWithArt(double art) {
    for (const Piece& piece : catalogue) {
        if (piece.art == art) return &piece;
    }
    return nullptr;
}

/// Frames per frame, for the pieces that move.
constexpr double frameSpeedOf(PieceKind kind) {
    return kind == PieceKind::jet ? 0.2 : kind == PieceKind::chopper ? 0.05 : 0;
}

} // namespace game
