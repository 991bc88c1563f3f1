/*
 * Puts targets straight into a bare night, hits them with explosions and combo effects, and checks
 * what they pay, how long they last and what they leave behind. Effects are created directly
 * rather than by landing stars, so the scores hold only what the targets pay. Several tests keep
 * references to live instances, which are good only until the instance is removed. The last test
 * follows destroyed pieces into storage, where they count only from dawn.
 */
#include "battle/combos/combo_effect.h"
#include "battle/combos/lightning.h"
#include "battle/combos/orbs.h"
#include "battle/night_test.h"
#include "battle/outcome/pause.h"
#include "battle/stars/star_effects.h"
#include "battle/targets/aircraft.h"
#include "battle/targets/bunker.h"
#include "battle/targets/city_light.h"
#include "battle/targets/firework.h"
#include "battle/targets/tree.h"

namespace game {
namespace {

class Targets : public NightTest {
protected:
    static constexpr Vec2 spot{400, groundLevel};

    void SetUp() override { startAfresh(); }

    void explodeAt(Vec2 at) {
        put<explosion>(at, StarColour::red);
        waitUntilGone<explosion>();
    }

    // Loads a second profile from storage with throwaway globals and damage log, so it sees what
    // was really saved and not what the running game holds in memory.
    Collection savedCollection() {
        SavedGlobals unused;
        DamageLog damage;
        return Profile(storage, damage, unused).collection();
    }
};

TEST_F(Targets, EachPaysItsPointsAndItsShareOfNightButNothingWhenItLeavesTheScreen) {
    const struct {
        std::function<void(Vec2)> make;
        Count points;
        // The night grows by 0.03 a point, as 300 * 0.03 = 9, except for the bunker: its 1000
        // points add 9 and not 30. Its HP is cut to 1 so that a single explosion is enough.
        double night;
    } rows[] = {
        {[this](Vec2 at) { put<tree>(at); }, 10, 0.3},        {[this](Vec2 at) { put<loneBuilding>(at); }, 50, 1.5},
        {[this](Vec2 at) { put<fireworkBody>(at); }, 100, 3}, {[this](Vec2 at) { put<chopper>(at); }, 100, 3},
        {[this](Vec2 at) { put<jet>(at, 3); }, 300, 9},       {[this](Vec2 at) { put<bunker>(at).HP = 1; }, 1000, 9},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.points);
        startAfresh();
        // Beyond the left edge, where the target is removed after a second without counting as
        // destroyed.
        row.make({-150, 200});
        EXPECT_EQ(waitUntilGone<destructible>(), seconds(1));
        EXPECT_EQ(state().Score, 0);
        EXPECT_FALSE(state().Planet(1).BunkerBeaten);

        row.make({400, 200});
        explodeAt({400, 200});
        EXPECT_EQ(state().Score, row.points);
        EXPECT_NEAR(state().DawnTimer, 90 + row.night, 1e-9);
        EXPECT_THAT(texts(), testing::Contains(std::to_string(row.points)));
    }
}

TEST_F(Targets, TheBunkerTakesOneHitFromEachEffectAndMarksItsPlanetAtTheFifth) {
    state().CurrentPlanet = 3;
    const bunker& target = put<bunker>(spot);
    explodeAt(spot);
    EXPECT_EQ(target.HP, 4);

    put<comboRedOrbExp>(spot);
    put<comboYellowOrbExp>(spot);
    put<comboBlueCrystal>(spot);
    // Long enough for an effect that hit repeatedly to show: three effects may take only three
    // points, from 4 to 1.
    step(seconds(2));
    // The reference read next would dangle if the bunker had fallen.
    ASSERT_EQ(count<bunker>(), 1);
    EXPECT_EQ(target.HP, 1);
    EXPECT_FALSE(state().PlanetBunkerJustBeaten);

    put<comboPurpleController>(spot);
    waitUntilGone<bunker>();
    step(seconds(1));
    EXPECT_EQ(state().Score, 1000);
    EXPECT_TRUE(state().Planet(3).BunkerBeaten && state().PlanetBunkerJustBeaten);
    EXPECT_FALSE(state().Planet(1).BunkerBeaten);
}

TEST_F(Targets, GasWearsTheBunkerDownByAPointASecondWhileItTouches) {
    put<bunker>(spot);
    put<comboGreenGas>(spot);
    step();
    // The first touch takes a point at once, in the frame stepped above, so the remaining four
    // need four seconds.
    EXPECT_EQ(waitUntilGone<bunker>(), seconds(4));
    remove<comboGreenGas>();

    put<bunker>(spot);
    put<comboGreenGas>(spot);
    // Covers the touch at the start and the one after a second, 5 - 2 = 3. The five seconds
    // without gas must take nothing more.
    step(seconds(1.5));
    remove<comboGreenGas>();
    step(seconds(5));
    EXPECT_EQ(the<bunker>().HP, 3);
}

TEST_F(Targets, AFireworkGoesUpAndWipesOutUntappedStarsInItsFirstTenFrames) {
    const fireworkBody& rocket = put<fireworkBody>(spot);
    step();
    // The wait on the ground varies from rocket to rocket, but only among these four lengths.
    EXPECT_THAT(stepUntil([&] { return rocket.velocity.y < 0; }), testing::AnyOf(120, 180, 240, 300));
    // The flight lasts two seconds. Three frames are held back: two for the tap below and one in
    // which the rocket explodes.
    step(seconds(2) - 3);
    const Handle<star> tapped = putStar(rocket.position);
    tap(*tapped.get());
    const Handle<star> untapped = putStar(rocket.position);
    EXPECT_EQ(waitFor<fireworkExplosion>(), 1);
    EXPECT_TRUE(tapped.get() && !untapped.get());

    // Brings the explosion to its ninth frame. The first late star meets the tenth and is wiped
    // out, the second meets the eleventh and is spared.
    step(8);
    for (const bool spared : {false, true}) {
        const Handle<star> late = putStar(the<fireworkExplosion>().position);
        step();
        EXPECT_EQ(late.get() != nullptr, spared);
    }
    waitUntilGone<fireworkExplosion>();
    EXPECT_EQ(state().Score, 0);
}

TEST_F(Targets, AFireworkExplodesOnlyOnceLaunchedAndNoneIsLaunchedByDay) {
    put<fireworkBody>(spot).destroy();
    EXPECT_EQ(count<fireworkExplosion>(), 0);
    put<fireworkBody>(spot).launch(90, 6);
    remove<fireworkBody>();
    EXPECT_EQ(count<fireworkExplosion>(), 1);

    put<fireworkBody>(spot);
    bringDawn();
    // 390 frames, longer than the longest wait of 300, so a launch would have shown.
    step(seconds(13));
    EXPECT_EQ(the<fireworkBody>().position, spot);
}

TEST_F(Targets, FourBuildingsLightTheSkyUntilFewerStand) {
    for (int built = 1; built <= 5; ++built) {
        put<loneBuilding>({400.0 + 10 * built, 256});
        EXPECT_EQ(count<cityLight>(), built >= 4 ? 1 : 0);
    }

    const star& lost = putStar({380, 180});
    const star& rescued = putStar({500, 180});
    step(20);
    tap(rescued);
    // The 22 are the 20 frames stepped and the two of the tap. The light thus takes a star out of
    // reach after 25 frames and removes it 25 later, while the tapped one stays whole.
    EXPECT_EQ(22 + stepUntil([&] { return !lost.tappable(); }), 25);
    EXPECT_EQ(stepUntil([this] { return count<star>() == 1; }), 25);
    EXPECT_EQ(the<star>().alpha, 1);
    remove<star>();

    // Five stand, so the first loss leaves the four that the light needs and the second puts it
    // out.
    the<building>().destroy();
    step(seconds(1));
    EXPECT_EQ(count<cityLight>(), 1);
    the<building>().destroy();
    EXPECT_EQ(waitUntilGone<cityLight>(), 10);
}

TEST_F(Targets, SpotlightsComeOnlyWhenSwitchedOnSweepAndFallWithTheirBuildings) {
    for (int i = 0; i < 30; ++i) put<building>(spot);
    EXPECT_EQ(count<spotlight>(), 0);

    state().SpotlightsOn = true;
    for (int i = 0; i < 30; ++i) put<building>(spot);
    const spotlight& beam = the<spotlight>();
    const double start = beam.angle;
    std::vector<double> swings;
    // The beam ends where it began after reaching 30 degrees to both sides, so 240 frames hold
    // whole swings.
    for (int frame = 0; frame < 240; ++frame) {
        step();
        swings.push_back(beam.angle - start);
    }
    EXPECT_EQ(std::ranges::min(swings), -30);
    EXPECT_EQ(std::ranges::max(swings), 30);
    EXPECT_EQ(swings.back(), 0);

    remove<building>();
    EXPECT_EQ(count<spotlight>(), 0);
}

TEST_F(Targets, DestroyedPiecesJoinTheCollectionAtDawnAndAreNewOnlyOnce) {
    const Piece& saucer = *pieceWithArt(107);
    const Piece& commonChopper = *pieceWithArt(83);
    const auto shootDownBoth = [&] {
        beginBareNight();
        state().Current.Collectible = &saucer;
        put<jet>({400, 100}, 3);
        put<chopper>({400, 100});
        explodeAt({400, 100});
    };

    // Quitting before dawn forfeits what was shot down.
    shootDownBoth();
    back();
    tap<quitButton>();
    tap<reallyQuitButton>();
    EXPECT_EQ(savedCollection().unlockedCount(), 0);

    Collection known;
    // Known beforehand but not marked new, so that finding it again can be told from a first find.
    known[commonChopper].Unlocked = true;
    game().profile.saveCollection(known);
    shootDownBoth();
    put<tree>({-100, groundLevel});
    waitUntilGone<tree>();
    EXPECT_EQ(savedCollection().unlockedCount(), 1);

    bringDawn();
    const Collection after = savedCollection();
    EXPECT_EQ(after.unlockedCount(), 2);
    EXPECT_TRUE(after[saucer].Unlocked && after[saucer].NewUnlock);
    EXPECT_FALSE(after[commonChopper].NewUnlock);
}

} // namespace
} // namespace game
