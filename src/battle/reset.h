#pragma once

#include "state/game.h"

// The ways out of a battle. Each leaves the globals ready for the next one.
namespace game {

void reset_battle_state(Globals& state, double timerModifier = BattleGlobals::usualModifier);

/// Takes the powers that a night used out of stock. A MOONFALL that was never called stays armed.
void consumePowers(Globals& state);

/// Puts the armed powers back unused. A player who was being taught to arm one will be taught again.
void disarmPowers(Globals& state);

/// After the tally or the doubling: carries the score to the map.
void finishBattle(Game& game);

/// Gives the night up: its score is lost, and no power is charged.
void quitBattle(Game& game);

} // namespace game
