#pragma once

#include "battle/chain.h"
#include "battle/stars/star_colour.h"

namespace game {

class starLauncher;
class terrain;

/// The player's weapon. It hangs in the sky until tapped, waits for its launcher's order, and falls.
/// Active is true until the tap.
class star : public Scrolling {
public:
    explicit star(StarColour colour);

    StarColour colour() const { return Type; }
    /// Neither waiting to fall nor falling.
    bool untapped() const { return !LaunchPrep && !Falling; }
    bool tappable() const { return Active && Visible && !state().GameOver; }

    void recolour(StarColour colour);
    /// Skips the fade-in.
    void showAtOnce();
    void flashIn(int frames) { flash.start(frames); }

    // From its launcher.
    void joinCombo() { Combo = true; }
    void lineUpWith(star& other) { linesToDraw.emplace_back(other); }
    /// `place` is its turn in the burst, from 0.
    void launch(int place);

protected:
    // What a lesson's star does differently.
    virtual bool acceptsTap() const { return true; }
    virtual double aim() const;
    virtual void onTapped() {}
    virtual void onFall() {}
    virtual void onLanded() {}
    virtual void onDimmed() {}
    virtual double forbiddenZoneHeight() const;

private:
    void onCreate() override;
    void onPress() override;
    void onRelease() override;
    void onReleaseAnywhere() override;
    void onStep() override;
    void onCollisions() override;
    void onAnimationEnd() override { frame += 1; } // Frame 0 is the star at rest.
    void onDraw(Canvas& canvas) override;

    starLauncher* launcher() const;
    Vec2 aimPoint() const { return {XToFall, 2000}; }
    void fade();
    void drawBirth(Canvas& canvas) const;
    void drawComboLines();
    void fall();
    void land(const terrain& tile);
    void leave();
    void checkLeftEdge();
    void chargeUp();
    void showFlash();

    StarColour Type;
    bool Pressed = false;
    bool Visible = false; ///< Bright enough to tap.
    bool FadeIn = true;
    bool FadeOut = false;
    bool LaunchPrep = false;
    bool Falling = false;
    bool Combo = false;
    double XToFall = 0;
    std::vector<Handle<star>> linesToDraw;

    Alarm edgeCheck{this, [this] { checkLeftEdge(); }};
    Alarm fallStart{this, [this] { fall(); }};
    Alarm charge{this, [this] { chargeUp(); }};
    Alarm flash{this, [this] { showFlash(); }};
};

/// A piece of the line between two waiting stars. It goes when the first star of its colour falls.
class comboLine : public ChainSegment {
public:
    static constexpr const Sprite& picture = spr_comboLine;

    comboLine(const Link& link, starLauncher* launcher);

private:
    void onStep() override;

    Handle<starLauncher> launcher;
};

} // namespace game
