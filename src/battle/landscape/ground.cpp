/*
 * Lays the strip of ground and what stands on it. On its first alarm a tile tries to make its
 * right-hand neighbour, then places a bunker or some buildings and trees; later alarms retry the
 * neighbour and regrow trees. Slopes give the edge heights that joins and placing both rely on.
 */
#include "battle/landscape/ground.h"

#include "battle/targets/building.h"
#include "battle/targets/bunker.h"
#include "battle/targets/tree.h"

#include <cmath>

namespace game {
namespace {

constexpr double halfTile = tileSize / 2;
constexpr int crowded = 5;
constexpr double nightfallLift = 0.1; ///< Of its alpha, each frame.

} // namespace

// Each new tile repeats this test, so one surface tile fills its column down to the bottom of the
// screen.
void terrain::onCreate() {
    Scrolling::onCreate();
    if (position.y < screenHeight) fillBelow(position.moved(0, tileSize));
}

void terrain::fillBelow(Vec2 at) { create<underground>(at); }

void terrain::onStep() {
    if (leftTheScreen(tileSize)) destroy();
}

void terrain::onDraw(Canvas& canvas) {
    canvas.sprite(*sprite, position, {.tint = groundTint(state()), .glow = nightBright()});
    canvas.sprite(state().GameOver ? sunlit : moonlit, position);
}

// The middle of a gentle rise has a fraction of 0.5 and so lies 32 above the tile's y. An x
// outside the tile continues the slope's line.
Vec2 Surface::pointAt(double x) const {
    return {x, position.y + std::lerp(slope.left, slope.right, (x - position.x + halfTile) / tileSize)};
}

Vec2 Surface::randomPoint() const { return pointAt(position.x + random().real(-halfTile, halfTile)); }

void ground::onCreate() {
    Surface::onCreate();
    firstFrame.start(1);
    successorCheck.repeat(8);
    regrowth.start(seconds(5) / state().GameSpeed);
}

// A tile beyond x 900 makes nothing yet; successorCheck asks again until it has scrolled near
// enough.
void ground::extend() {
    if (NextMade || position.x > 900) return;
    const Slope& next = rollSuccessor();
    // The shift makes the edges meet: a flat tile after a gentle rise sits 64 higher, while a
    // gentle fall there keeps the same y.
    create<ground>(position.moved(tileSize, slope.right - next.left), next);
    NextMade = true;
    successorCheck.stop();
}

// The limits keep the surface between y 192 and 384.
const Slope& ground::rollSuccessor() const {
    const double y = position.y;
    // A roll that the height forbids is thrown again. Flat is allowed at every height, so the loop
    // can end.
    for (;;) {
        const int roll = random().whole(0, 99);
        if (roll < 28) return flat;
        if (roll < 54 && y >= 352) return gentleRise;
        if (roll >= 54 && roll < 80 && y <= 352) return gentleFall;
        if (roll >= 80 && roll < 90 && y >= 384 && &slope != &steepRise) return steepRise;
        if (roll >= 90 && y <= 288) return steepFall;
    }
}

template <class Target> int ground::countNear(double reach) const {
    const Rect own = box();
    return static_cast<int>(
        std::ranges::count_if(all<Target>(), [&](const Target& target) { return gap(own, target.box()) < reach; }));
}

// Company attracts company, so targets come in clumps.
template <class Target> void ground::scatter(double baseChance) {
    // With a base of 0.3 and two neighbours, the chances run 0.5, 0.6 and 0.7, then five is the
    // limit. The first failed roll ends it.
    for (int Nearby = countNear<Target>(80); Nearby < crowded && random().chance(baseChance + 0.1 * Nearby); ++Nearby) {
        create<Target>(randomPoint());
    }
}

void ground::populate() {
    // Reading the flag clears it, so a single tile takes the bunker, and that tile gets no
    // buildings or trees here.
    if (std::exchange(state().SpawnBunker, false)) {
        create<bunker>(pointAt(position.x));
        create<bunkerNotification>(BunkerSign::place);
        state().BunkerSpawned = true;
        return;
    }
    scatter<building>(BuildingChance + 0.05 * state().Current.Pop);
    scatter<tree>(TreeChance);
}

void ground::regrow() {
    // Leaving before the alarm is set again ends this tile's regrowth for good.
    if (state().GameOver || countNear<bunker>(10) > 0) return;
    regrowth.start(seconds(random().whole(1, 3)) / state().GameSpeed);
    if (random().chance(TreeChance - 0.2 * countNear<tree>(150))) {
        create<tree>(randomPoint().moved(0, tree::growth)).grow();
    }
}

void nightfall::onStep() {
    // Once false, Laying stays false, so tiles made later do not bring the dark back.
    Laying = Laying && !std::ranges::all_of(all<ground>(), &ground::laid);
    if (!Laying) fadeAway(nightfallLift);
}

void nightfall::onDraw(Canvas& canvas) { canvas.sprite(spr_nightfall, screenCentre, {.alpha = alpha}); }

} // namespace game
