#pragma once

#include "ui/actor.h"

namespace game {

/// Shows how far the sector has come. After a battle it takes in the night's score, and the bunker bonus if one
/// is due, and then settles: saves the outcome and gives the map back. A tap anywhere hurries it.
class scoreBar : public Actor {
public:
    scoreBar() : Actor(spr_scoreBarOutline, layer::control) {}

    void sparkleArrived();
    /// Adds a tenth of the sector to the points on their way. Its label rises from `at`.
    void payBunkerBonus(Vec2 at);
    /// Pays it from the bar itself, for a bunker sparkle that missed the bar or a tap that cut the scene short.
    void payBunkerBonusAtOnce();
    /// Moves and saves whatever is left, at once and without ceremony.
    void closeAccounts();

private:
    void onCreate() override;
    void onRoomEnd() override { closeAccounts(); }
    void onReleaseAnywhere() override;
    void onDraw(Canvas& canvas) override;

    void launchSparkle();
    void considerBunkerScene();
    void addBunkerBonus();
    void transfer(Count points);
    void transferSome();
    void save() const;
    void settle();
    void considerRating() const;
    void wakeMap() const;
    void drawFill(Canvas& canvas, Count points, double strength) const;
    bool full() const { return state().SectorScore >= state().MaxSectorScore; }

    Count SectorScoreFaint = 0; ///< Where the bar is heading.
    Count sparklesLeft = 0;
    bool Triggered = false;
    bool AnimateBunkerScore = false; ///< The bunker scene is still to come.
    bool DrewFilledSparks = false;

    Alarm bunkerCheck{this, [this] { considerBunkerScene(); }};
    Alarm launch{this, [this] { launchSparkle(); }};
    Alarm tick{this, [this] { transferSome(); }};
    Alarm ratingCheck{this, [this] { considerRating(); }};
    Alarm wake{this, [this] { wakeMap(); }};
};

} // namespace game
