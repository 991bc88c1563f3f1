#pragma once

#include "battle/hud/bonus_star.h"
#include "battle/hud/night_clock.h"
#include "battle/landscape/distance.h"
#include "battle/landscape/ground.h"
#include "battle/stars/star.h"
#include "battle/targets/bunker.h"
#include "battle/targets/city_light.h"
#include "battle/targets/firework.h"
#include "battle/targets/tree.h"
#include "tutorial/lessons.h"

// The lesson field's twins of the battle's kinds. Each states only how it differs: nothing here starts by
// itself, and what happens to it tells the dispatcher to go on.
namespace game {

constexpr bool isComboStep(int step) {
    return step == tutorialStep::tapBlueStars || step == tutorialStep::tapGreenStars;
}

/// Falls where the lesson wants it to, and takes no tap until the lesson asks for one.
class starTutorial : public star {
public:
    explicit starTutorial(StarColour colour, double XToFall = 0) : star(colour), XToFall(XToFall) {}

    /// Makes it tappable, and marks it.
    void invite();
    /// Makes every tutorial star tappable under one marker, on the earliest made; a tap on any of them takes it away.
    static void inviteAll(const Actor& caller);

private:
    bool acceptsTap() const override { return Tappable; }
    double aim() const override { return XToFall; }
    void onTapped() override;
    void onFall() override;
    void onLanded() override;
    void onDimmed() override;
    double forbiddenZoneHeight() const override { return sprite->height - std::max(0.0, position.y - 150); }

    double XToFall;
    bool Tappable = false;
    Handle<Instance> Highlight;
};

/// Holds one red star, and works only at the steps that teach it.
class bonusStarTutorial : public BonusSlot {
public:
    bonusStarTutorial() { BonusStar = StarColour::red; }

private:
    void onTap() override;
    bool readyToPlace() const override;
    void placeStar(Vec2 at, StarColour colour) override;
};

class backgroundTutorial : public background {
    Panorama& makeSuccessor(Vec2 at) override { return create<backgroundTutorial>(at); }
};

class hillsTutorial : public hills {
    Panorama& makeSuccessor(Vec2 at) override { return create<hillsTutorial>(at); }
};

class undergroundTutorial : public underground {
    void fillBelow(Vec2 at) override { create<undergroundTutorial>(at); }
};

class groundTutorial : public Surface {
public:
    using Surface::Surface;

private:
    void fillBelow(Vec2 at) override { create<undergroundTutorial>(at); }
};

class treeTutorial : public tree {};

class cityLightTutorial : public cityLight {};

class buildingTutorial : public building {
    void bringCompany() override {}
    void lightTheBlock() override { create<cityLightTutorial>(position); }
    void onWrecked() override;
};

class fireworkBodyTutorial : public fireworkBody {
public:
    void light() { fuse.start(1); }

private:
    void considerLaunch() override {}
    void burst() override;

    Alarm fuse{this, [this] { launch(85, 6); }};
};

/// Stops the field when it is well in view, and calls in the green wave.
class bunkerTutorial : public bunker {
    void takeBlow(Blow blow, bool& spent) override;
    void onStep() override;
    void onWrecked() override;

    bool Stopped = false;
};

class bunkerNotificationTutorial : public BunkerSign {
    void onDraw(Canvas& canvas) override;
};

/// A dial that only shows what one looks like. Its hand turns while the ground moves.
class timerControlTutorial : public Actor {
public:
    timerControlTutorial();

    void wind() { tick.repeat(15, 1); }

private:
    void onCreate() override { attach<timerControlFrame>(position); }
    void onDraw(Canvas& canvas) override;
    void turn();

    Alarm tick{this, [this] { turn(); }};
};

} // namespace game
