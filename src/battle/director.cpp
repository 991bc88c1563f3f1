/*
 * Runs a night on four alarms. Creation lays flat ground and the opening stars, then starts the
 * alarms: those for stars, jets and speed-ups are set again by their own handlers, while the
 * bunker check repeats every second. GameSpeed in the shared state ties them together, as speedUp
 * raises it and the star and jet handlers shorten their waits by it.
 */
#include "battle/director.h"

#include "battle/landscape/dawn.h"
#include "battle/landscape/ground.h"
#include "battle/stars/sky.h"
#include "battle/targets/aircraft.h"

namespace game {
namespace {

constexpr double speedStep = 0.05;
constexpr double topSpeed = 1.40;
constexpr double lastSpeedBeforeTop = topSpeed - speedStep;

} // namespace

void spawnControl::onCreate() {
    create<ground>({32, 320}, flat);
    layFirstStars();

    stars.start(seconds(2));
    jets.start(seconds(10));
    speedUps.start(seconds(20));
    bunkerTrigger.repeat(seconds(1));

    if (state().MaxSpeed) {
        // One speed-up short of the top, and that one comes at once.
        state().GameSpeed = lastSpeedBeforeTop;
        state().GroundSpeed = -3.4966;
        speedUps.start(1);
    }
}

void spawnControl::layFirstStars() {
    constexpr SkySearch search{.left = 30, .right = 750, .clearance = 40, .tries = 100};
    constexpr int mostSkies = 20;
    const int wanted = 3 + state().Current.Density;

    // Four stars can stand so that a fifth has no place. Then the sky is laid afresh.
    for (int sky = 0; sky < mostSkies && world().count<star>() < wanted; ++sky) {
        // Each try starts from an empty sky, and the last of the twenty stays however short it
        // falls.
        destroyAll<star>();
        for (int made = 0; made < wanted; ++made) {
            if (star* placed = addStarToSky(*this, search)) placed->showAtOnce();
        }
    }
}

void spawnControl::spawnStar() {
    if (state().GameOver) return;
    const int inSky = world().count<star>();
    const double density = state().Current.Density;
    // At speed 1 and Density 2 the rate is 0.2 + 4/5 = 1, which leaves the wait as it is; at speed
    // 1.4 it is 1.4.
    const double rate = state().GameSpeed - 0.8 + (density + 2) / (density + 3);

    // The fuller the sky, the longer the wait.
    double wait = 1;
    if (inSky * 3 >= 2 * MaxStars) wait = random().real(3, 4);
    else if (inSky * 3 >= MaxStars) wait = random().real(2, 3);
    // Set before the test for room, so that a full sky skips one star without ending the chain.
    stars.start(seconds(wait) / rate);

    if (inSky < MaxStars) addStarToSky(*this);
}

void spawnControl::sendJet() {
    jets.start(seconds(10) / state().GameSpeed);
    if (!random().oneIn(2)) return;
    const bool fromLeft = random().oneIn(2);
    const double height = random().whole(50, 180);
    create<jet>({fromLeft ? -30.0 : 830.0, height}, (fromLeft ? 3 : -3) * state().GameSpeed);
}

void spawnControl::speedUp() {
    Globals& night = state();
    if (night.GameOver) return;

    if (!atLeast(night.GameSpeed, topSpeed)) {
        speedUps.start(seconds(20));
        night.GameSpeed += speedStep;
        HiddenSpeed += speedStep;
        setGroundSpeed(*this, night.GroundSpeed * night.GameSpeed);

        if (!atLeast(night.GameSpeed, lastSpeedBeforeTop) && !dawnIsImminent(night)) {
            // The division compounds: from 1, the steps to 1.05 and 1.10 leave about 0.87, so
            // pay() wins back less night for the same feat.
            night.TimerModifier /= night.GameSpeed;
            night.PreDawnTimerModifier = night.TimerModifier;
            night.ImminentDawnTimerModifier = 5 * night.TimerModifier;
        }
    }
    if (atLeast(night.GameSpeed, topSpeed) && !dawnIsImminent(night)) {
        HiddenSpeed += speedStep;
        night.TimerModifier /= HiddenSpeed;
        night.ImminentDawnTimerModifier = night.TimerModifier;
    }
}

void spawnControl::considerBunker() {
    Globals& night = state();
    if (!atLeast(night.ActualPlayTime, 60) || night.BunkerSpawned || night.Current.BunkerBeaten) return;
    const bool byChance = random().chance(0.04);
    const bool beforeItIsTooLate = random().chance(0.99) && night.DawnTimer < 30;
    // Can only set the flag, so a request stands through later checks that draw nothing.
    night.SpawnBunker |= byChance || beforeItIsTooLate;
}

} // namespace game
