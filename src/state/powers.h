/*
 * Describes the powers that a player can stock, and lets tables and per-power values be indexed by
 * the power itself. An enumerator's value is its position in both, so the enum, the table and the
 * arrays have to agree.
 */
#pragma once

#include "state/assets.h"

namespace game {

// Reordering these means reordering powerTable's rows as well. Saved stocks are found by stockKey
// and do not depend on the order.
enum class Power { AllColor, BonusStar, ExtraStars, FallenMoon };

// Its size sets the length of powerTable and of every PerPower, so a new power has to be added
// here too.
inline constexpr std::array allPowers{Power::AllColor, Power::BonusStar, Power::ExtraStars, Power::FallenMoon};

constexpr int indexOf(Power power) { return static_cast<int>(power); }

struct PowerInfo {
    // The stock's key in the profile; changing it would lose the stocks already saved under the
    // old one.
    const char* stockKey;
    int price;
    const Sprite& icon;
    const Sprite& chooseButton;
    const char* description;
};

inline constexpr std::array<PowerInfo, allPowers.size()> powerTable{{
    {"allcolorpowerups", 50, spr_allColorPowerButton, spr_allColorPowerChooseButton,
     " COHESION ## All  stars  on  the  screen  change  to  the  same  random  color.   Has  a  10  second  cooldown."},
    {"bonusstarpowerups", 50, spr_bonusStarPowerButton, spr_bonusStarPowerChooseButton,
     " DOUBLE BONUS ## Each  time  you  create  a  combo,  this  allows  the  placement  of  two  extra  stars  in  "
     "the  sky,  instead  of  one."},
    {"extrastarspowerups", 50, spr_extraStarsPowerButton, spr_extraStarsPowerChooseButton,
     " STARBOLT ## Create  a  new  star  in  the  sky  every  10  seconds.  Very  useful  on  worlds  with  low  star  "
     "density."},
    {"fallenmoonpowerups", 100, spr_fallenMoonPowerButton, spr_fallenMoonPowerChooseButton,
     " MOONFALL ## Causes  an  enormous  moon  to  crash  and  roll  along  the  ground,  destroying  everything  in  "
     "its  way.  Also spawns up to 5 extra stars when it lands. Single  use."},
}};

constexpr const PowerInfo& infoOf(Power power) { return powerTable[indexOf(power)]; }

/// One value for each power.
template <class Value> struct PerPower : std::array<Value, allPowers.size()> {
    // Hides the array's own subscript, so a plain int does not compile as an index.
    Value& operator[](Power power) { return this->at(indexOf(power)); }
    const Value& operator[](Power power) const { return this->at(indexOf(power)); }
};

} // namespace game
