#pragma once

#include "battle/landscape/ground.h"
#include "battle/stars/launcher.h"
#include "tutorial/lessons.h"

namespace game {

/// Lays out the field for the lesson that is beginning, and sends in its wave of three stars.
class tutorialSpawnControl : public Actor {
public:
    static constexpr int waveSize = 3;

    void startWave(StarColour colour);
    void countTap() { ++StarsWaiting; }
    bool waveTapped() const { return StarsWaiting >= waveSize; }

private:
    void onCreate() override;
    /// Flat, but for a hill one tile wide if a hilltop is given.
    void layGround(int tiles, std::optional<double> hilltop = {}) const;
    void plantTrees() const;
    void layCity() const;
    void addWaveStar();

    StarColour waveColour = StarColour::blue;
    int CurrentStars = 0;
    int StarsWaiting = 0;
    Alarm wave{this, [this] { addWaveStar(); }};
};

/// At the step that teaches its combo, holds its stars until all three are tapped, however long that takes.
template <StarColour colour, int gateStep> class GatedLauncher : public ColourLauncher<colour> {
    bool readyToCharge() const override {
        return this->state().TutorialStep != gateStep ||
               std::ranges::any_of(this->template all<tutorialSpawnControl>(), &tutorialSpawnControl::waveTapped);
    }
};

class tutorialStarLauncherBlue : public GatedLauncher<StarColour::blue, tutorialStep::tapBlueStars> {};
class tutorialStarLauncherGreen : public GatedLauncher<StarColour::green, tutorialStep::tapGreenStars> {};

} // namespace game
