#pragma once

#include "state/game.h"

namespace game {

/// Runs the whole start-up as it is made, and opens the menu a second later.
class config : public Instance {
public:
    explicit config(Game& game) : game(game) {}

private:
    void onCreate() override;

    Game& game;
    Alarm openMenu{this, [this] { game.goTo(room_menu); }};
};

} // namespace game
