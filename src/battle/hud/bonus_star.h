#pragma once

#include "battle/stars/star_colour.h"
#include "ui/actor.h"

namespace game {

/// Holds a spare star. A tap on the slot primes it, and the next tap in the open sky puts the star there.
class BonusSlot : public Actor {
public:
    static constexpr Vec2 place{344, 424};

    /// Where its caption stands while it holds a star.
    std::optional<Rect> caption() const;
    /// Where its caption stands whenever it shows, primed or not.
    Rect captionArea() const;

protected:
    BonusSlot() : Actor(spr_bonusStarFrame, layer::control) {}

    virtual void onTap() = 0;
    virtual bool readyToPlace() const { return true; }
    virtual void placeStar(Vec2 at, StarColour colour) = 0;

    void setPrimed(bool primed);

    std::optional<StarColour> BonusStar;

private:
    void onPress() override { Pressed = true; }
    void onRelease() override;
    void onReleaseAnywhere() override;
    void onDraw(Canvas& canvas) override;
    void tryToPlace(Vec2 at);
    void refuse(Vec2 at) const;

    bool Pressed = false;
    double shimmer = 0;
};

/// The battle's slot, which every landing combo star fills.
class bonusStar : public BonusSlot {
public:
    void refill();
    /// DOUBLE BONUS: each fill is good for two stars.
    void makeDouble() { Double = true; }

private:
    void onTap() override { setPrimed(!state().BonusStarPrimed); }
    void placeStar(Vec2 at, StarColour colour) override;

    bool Double = false;
    bool SecondTime = false;
};

/// Shows where a bonus star may go.
class bonusArea : public scenery {
public:
    bonusArea() : scenery(spr_bonusArea, layer::placementArea) {}
};

} // namespace game
