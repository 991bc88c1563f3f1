#pragma once

#include "battle/stars/star.h"

namespace game {

/// Collects tapped stars for three seconds from the first, then sends them all down in the order tapped.
/// As it stands it takes every colour into one queue; rooms hold one of its subclasses for each colour instead.
class starLauncher : public pausable {
public:
    starLauncher() = default;

    bool serves(StarColour colour) const { return !ownColour || ownColour == colour; }
    /// Also makes the combo, when this is the third star of its colour or a later one.
    void enqueue(star& tapped);
    /// A launched star has landed or left the screen.
    void starIsDown();

    int StarsFalling = 0; ///< Launched, and not yet down.
    bool DrawLines = true;

protected:
    explicit starLauncher(StarColour colour) : ownColour(colour) {}

    virtual bool readyToCharge() const { return true; }

private:
    void onStep() override;
    void burst();

    std::optional<StarColour> ownColour;
    std::vector<Handle<star>> StarPrepList;
    Alarm chargeWindow{this, [this] { burst(); }};
};

template <StarColour colour> class ColourLauncher : public starLauncher {
public:
    ColourLauncher() : starLauncher(colour) {}
};

class starLauncherRed : public ColourLauncher<StarColour::red> {};
class starLauncherYellow : public ColourLauncher<StarColour::yellow> {};
class starLauncherGreen : public ColourLauncher<StarColour::green> {};
class starLauncherBlue : public ColourLauncher<StarColour::blue> {};
class starLauncherPurple : public ColourLauncher<StarColour::purple> {};

} // namespace game
