/*
 * Ties each star colour to its two pictures and its bonus tint through one table, indexed by the
 * enum's own value.
 */
#pragma once

#include "platform/canvas.h"
#include "platform/random.h"
#include "state/assets.h"

namespace game {

// The order must match the rows of starColours, and starExplosionFlash takes the value as its
// frame number, so a reorder has to reach both.
enum class StarColour { red, yellow, green, blue, purple };

struct StarColourInfo {
    const Sprite& star;
    const Sprite& explosion;
    Colour bonusTint;
};

inline constexpr std::array<StarColourInfo, 5> starColours{{
    {spr_starR, spr_starRedExplosion, rgb(255, 0, 30)},
    {spr_starY, spr_starYellowExplosion, rgb(255, 246, 0)},
    {spr_starG, spr_starGreenExplosion, rgb(3, 255, 3)},
    {spr_starB, spr_starBlueExplosion, rgb(0, 85, 255)},
    {spr_starP, spr_starPurpleExplosion, rgb(218, 0, 255)},
}};

constexpr int indexOf(StarColour colour) { return static_cast<int>(colour); }
constexpr const StarColourInfo& infoOf(StarColour colour) { return starColours[indexOf(colour)]; }

inline StarColour randomStarColour(Random& random) { return static_cast<StarColour>(random.index(starColours.size())); }

} // namespace game
