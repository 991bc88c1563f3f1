#pragma once

#include "state/game.h"

// The ways out of a battle. Each leaves the globals ready for the next one.
namespace game {

void reset_battle_state(Globals& state, double timerModifier = BattleGlobals::usualModifier);

/// Takes the powers that a night used out of stock. A MOONFALL that was never called stays armed.
void consumePowers(Globals& state);

/// Puts the armed powers back unused. A player who was being taught to arm one will be taught again.
void disarmPowers(Globals& state);

/// After the tally or the doubling: carries the score to the map. The night is saved as still to be settled, so
/// that the map settles it even if the game ends before the map is done with it.
void finishBattle(Game& game);

/// Saves what a night leaves behind besides the totals: the night still to be settled, the stardust, the story's
/// step, the stocks and the bunker marks.
void saveNight(Game& game);

/// Gives the night up: its score is lost, and no power is charged.
void quitBattle(Game& game);

} // namespace game
