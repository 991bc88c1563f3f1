#include "tutorial/field.h"

#include "state/planets.h"
#include "tutorial/field_kinds.h"

namespace game {
namespace {

constexpr double groundLevel = 320;

struct WaveSlot {
    Vec2 at;
    double XToFall;
};

constexpr std::array<WaveSlot, tutorialSpawnControl::waveSize> waveSlots{
    {{{200, 50}, 300}, {{650, 100}, 500}, {{420, 150}, 200}}};

} // namespace

void tutorialSpawnControl::onCreate() {
    // The practice ground is a planet like any other, so the battle's kinds paint it as they are.
    state().Current = {};
    state().Current.SkyColor = skyPalette[0];
    state().Current.GroundColor = groundPalette[1];
    state().Current.TreeColor = groundPalette[0];

    switch (state().TutorialStep) {
    case tutorialStep::firstStar:
        layGround(13, 160);
        plantTrees();
        create<starTutorial>({200, 100}, StarColour::red, -200);
        break;
    case tutorialStep::lightPollution:
        layGround(18, 736);
        layCity();
        break;
    case tutorialStep::bunker:
        layGround(25);
        create<bunkerTutorial>({1000, groundLevel});
        break;
    case tutorialStep::dawnDial:
        layGround(25);
        plantTrees();
        create<timerControlTutorial>(dialCentre);
        break;
    default: break;
    }
}

void tutorialSpawnControl::layGround(int tiles, std::optional<double> hilltop) const {
    for (int i = 0; i < tiles; ++i) {
        const double x = tileSize * (i + 0.5);
        const Slope& slope = hilltop == x + tileSize ? gentleRise : hilltop == x - tileSize ? gentleFall : flat;
        create<groundTutorial>({x, hilltop == x ? groundLevel - tileSize : groundLevel}, slope);
    }
}

void tutorialSpawnControl::plantTrees() const {
    for (const groundTutorial& tile : all<groundTutorial>()) create<treeTutorial>(tile.randomPoint());
}

// As the field rolls, the city's glare takes the red star and its firework the yellow one. By then the green
// star's fall has come to lie on the hilltop.
void tutorialSpawnControl::layCity() const {
    for (const double x : {716, 726, 746, 756}) create<buildingTutorial>({x, 256});
    create<fireworkBodyTutorial>({736, 256});
    create<starTutorial>({500, 150}, StarColour::red, -200);
    create<starTutorial>({600, 50}, StarColour::yellow, -200);
    create<starTutorial>({400, 50}, StarColour::green, 1500);
}

void tutorialSpawnControl::startWave(StarColour colour) {
    waveColour = colour;
    wave.repeat(15, 1);
}

void tutorialSpawnControl::addWaveStar() {
    if (CurrentStars == waveSize) return wave.stop();
    const auto& [at, XToFall] = waveSlots.at(CurrentStars++);
    auto& made = create<starTutorial>(at, waveColour, XToFall);
    // The green wave arrives under a box, which invites only the stars that are there when it closes.
    if (isComboStep(state().TutorialStep)) made.invite();
}

} // namespace game
