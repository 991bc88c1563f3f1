#pragma once

#include "state/game.h"

namespace game {

/// Places the instances with which a room starts.
void furnishRoom(Game& game, const Room& room);

} // namespace game
