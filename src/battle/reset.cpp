/*
 * Ends a battle in one of two ways. finishBattle charges the used powers, carries the score over
 * and saves the night; quitBattle drops the score and just disarms. Both clear the battle's
 * globals and settle the powers before they go to the map, so a new way out has to do the same.
 */
#include "battle/reset.h"

namespace game {

void reset_battle_state(Globals& state, double timerModifier) {
    // Resets just the BattleGlobals part. finishBattle reads Score, PlanetBunkerJustBeaten and the
    // power flags after this, so they must lie outside it.
    static_cast<BattleGlobals&>(state) = {};
    state.TimerModifier = state.PreDawnTimerModifier = state.ImminentDawnTimerModifier = timerModifier;
    state.Current.Collectible = nullptr;
}

// Clearing the flags as it charges makes a second call take nothing. A stock of 0 stays 0.
void consumePowers(Globals& state) {
    for (const Power power : allPowers) {
        const bool used = power == Power::FallenMoon ? state.FallenMoonUsed : state.Armed[power];
        if (!used) continue;
        state.Powerups[power] = std::max<Count>(0, state.Powerups[power] - 1);
        state.Armed[power] = false;
    }
    state.FallenMoonUsed = false;
}

void disarmPowers(Globals& state) {
    state.Armed = {};
    state.FallenMoonUsed = false;
    if (state.TutorialStep == tutorialStep::armPower) state.TutorialStep = tutorialStep::powerExplained;
}

void finishBattle(Game& game) {
    Globals& state = game.state;
    game.audio.fadeAndStop(snd_BGMday, seconds(0.5));
    game.audio.stop(snd_BGMMenu);
    if (state.BGM) game.audio.stop(*state.BGM);

    reset_battle_state(state);
    state.GamePlayedOnce = true;
    if (state.Score > state.TopPlanetScore) {
        state.TopPlanetScore = std::min(state.Score, mostOfACount);
        game.profile.save(state.TopPlanetScore);
    }
    consumePowers(state);

    state.NightScore = state.Score;
    state.NightBunkerBonus = state.PlanetBunkerJustBeaten;
    state.NightPlanet = state.CurrentPlanet;
    saveNight(game);
    game.goTo(room_map);
}

void saveNight(Game& game) {
    Globals& state = game.state;
    // The story read on the map before the night goes with it: the step on the disk may still be the sector's
    // opening, which a map that has a night to settle would never show again.
    game.profile.save(state.NightScore, state.NightBunkerBonus, state.NightPlanet, state.Stardust, state.StoryStep);
    // consumePowers has to run before this, or the stocks saved would still hold the powers just
    // used.
    game.profile.saveStocks();
    for (PlanetRecord& planet : state.Planets) game.profile.save(planet.BunkerBeaten);
}

void quitBattle(Game& game) {
    game.audio.stopAll();
    game.state.Score = 0;
    reset_battle_state(game.state);
    disarmPowers(game.state);
    game.goTo(room_map);
}

} // namespace game
