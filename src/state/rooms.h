/*
 * Gives the game's rooms their shared names, so that code which moves between rooms or asks which
 * one is current uses the same constants throughout.
 */
#pragma once

#include "platform/world.h"

// What stands in each room is decided in app/room_contents.cpp.
namespace game {

// Being inline, these are single objects shared by whatever includes the header, so including it
// in several places breaks no linking rule.
inline constexpr platform::Room room_start{"room_start"};
inline constexpr platform::Room room_menu{"room_menu"};
inline constexpr platform::Room room_options{"room_options"};
inline constexpr platform::Room room_brightChoose{"room_brightChoose"};
inline constexpr platform::Room room_collection{"room_collection"};
inline constexpr platform::Room room_store1{"room_store1"};
inline constexpr platform::Room room_store2{"room_store2"};
inline constexpr platform::Room room_purchasePowerup{"room_purchasePowerup"};
inline constexpr platform::Room room_purchaseCash{"room_purchaseCash"};
inline constexpr platform::Room room_thankYou{"room_thankYou"};
inline constexpr platform::Room room_map{"room_map"};
inline constexpr platform::Room room_briefing{"room_briefing"};
inline constexpr platform::Room room_powerupSelect{"room_powerupSelect"};
inline constexpr platform::Room room_game{"room_game"};
inline constexpr platform::Room room_double{"room_double"};
inline constexpr platform::Room room_tutorialBlack{"room_tutorialBlack"};
// On entering this one, the tutorial stops the ground and creates the button that leaves a replay.
inline constexpr platform::Room room_tutorial{"room_tutorial"};

} // namespace game
