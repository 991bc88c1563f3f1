#pragma once

#include "battle/director.h"
#include "battle/hud/night_clock.h"
#include "battle/landscape/ground.h"
#include "battle/stars/star.h"
#include "battle/targets/building.h"
#include "support/game_test.h"

namespace game {

/// A veteran's night on the first planet. The objective is out of reach, and far off.
class NightTest : public GameTest {
protected:
    static constexpr double groundLevel = 384;

    void SetUp() override { launchVeteran(); }

    /// Opens the battle at its frame 0.
    void beginNight() {
        state().CurrentPlanet = 1;
        state().Current = state().Planet(1);
        state().Current.Collectible = nullptr;
        state().ObjectiveScore = 1'000'000;
        state().ObjectiveTimer = 1000;
        open(room_game);
    }

    /// A night with an empty sky over bare, level ground that stands still. So does the clock.
    void beginBareNight() {
        beginNight();
        remove<spawnControl, star, terrain, timerControl>();
        for (double x = -96; x < 900; x += tileSize) put<Surface>({x, groundLevel}, flat);
        setGroundSpeed(the<Surface>(), 0);
    }

    /// A new game on a new profile, for the next row of a table.
    void startAfresh() {
        launchVeteran();
        beginBareNight();
    }

    template <class Kind, class... Args> Kind& put(Vec2 at, Args&&... args) {
        return game().create<Kind>(at, std::forward<Args>(args)...);
    }

    template <class... Kinds> void remove() { the<Actor>().template destroyAll<Kinds...>(); }

    star& putStar(Vec2 at, StarColour colour = StarColour::red) {
        star& made = put<star>(at, colour);
        made.showAtOnce();
        return made;
    }

    template <class Kind> int waitUntilGone() {
        return stepUntil([this] { return count<Kind>() == 0; });
    }

    int waitForDawn() {
        return stepUntil([this] { return state().GameOver; });
    }

    void bringDawn() {
        state().DawnTimer = 0;
        step();
    }
};

/// A building without the chopper and the firework that chance might bring it.
class loneBuilding : public building {
    void bringCompany() override {}
};

} // namespace game
