#pragma once

#include "campaign/map_controls.h"
#include "campaign/planets.h"
#include "campaign/sector_advance.h"
#include "support/game_test.h"

namespace game {

/// A game on its way to the sector map.
class MapTest : public GameTest {
protected:
    /// No control stands here.
    static constexpr Vec2 emptySpace{20, 340};

    /// Comes back to the map as from a night on a planet.
    void returnWith(Count score, int slot = 1, bool bunkerFell = false) {
        game().close(); // Or the map that is open now would settle the score as it ends.
        state().Score = score;
        state().CurrentPlanet = slot;
        state().PlanetBunkerJustBeaten = bunkerFell;
        if (bunkerFell) state().Planet(slot).BunkerBeaten = true;
        open(room_map);
    }

    bool unlocked() { return the<menuButton>().Active; }
    int waitUntilUnlocked() {
        return stepUntil([this] { return unlocked(); });
    }

    /// Takes the jump to the next sector and closes the box that follows it.
    void advance() {
        tap<nextSectorButton>();
        waitFor<newSectorBox>();
        tap<newSectorBox>();
        step();
    }
};

} // namespace game
