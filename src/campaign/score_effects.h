#pragma once

#include "ui/actor.h"

// How points are seen to travel from a planet to the score bar.
namespace game {

class scoreBar;

/// Drifts off its planet, then is pulled to the bar, leaving a trail.
class Sparkle : public Actor {
protected:
    struct Style {
        const Sprite& picture;
        double size;
        const Sprite& trail;
        int trailInterval;
        double aimBelowBar;
    };

    explicit Sparkle(const Style& style) : Actor(style.picture, layer::screenEffect), style(style) { frameSpeed = 0.5; }

    virtual void reach(scoreBar& bar) = 0;
    virtual void overshoot(scoreBar& /*bar*/) {}
    void onCreate() override;

private:
    void onStep() override;
    void onCollisions() override;
    void onDraw(Canvas& canvas) override;

    Style style;
    int age = 0;
    int glowFrame = 0;
};

class scoreSparkle : public Sparkle {
public:
    scoreSparkle() : Sparkle({spr_scoreSparkle, 0.65, spr_sparkleTrail, 5, 25}) {}

private:
    void onCreate() override;
    void reach(scoreBar& bar) override;
};

class scoreSparkleBunker : public Sparkle {
public:
    scoreSparkleBunker() : Sparkle({spr_scoreSparkleBunker, 1, spr_sparkleTrailBunker, 3, 0}) {}

private:
    void onCreate() override;
    void reach(scoreBar& bar) override;
    void overshoot(scoreBar& bar) override;
};

class scoreSparkleFading : public Actor {
public:
    explicit scoreSparkleFading(const Sprite& picture) : Actor(picture, layer::controlEffect) { scale = {0.25, 0.25}; }

private:
    void onStep() override { fadeAway(0.05); }
};

/// The beaten bunker appears on its planet, is ticked off, and blows up.
class bunkerOnMap : public Actor {
public:
    bunkerOnMap() : Actor(spr_bunkerOnMap, layer::controlEffect) {}

private:
    void onCreate() override;
    void tickOff();
    void blowUp();

    Alarm checkMark{this, [this] { tickOff(); }};
    Alarm fuse{this, [this] { blowUp(); }};
};

class destroyBunkerOnMap : public OneShot<> {
public:
    destroyBunkerOnMap() : OneShot(spr_destroyBunker, layer::controlEffect, 0.6) {}

private:
    void onCreate() override { play(snd_explosion, 5); }
    void onAnimationEnd() override;
};

/// A hit on the map's bunker. Nothing makes one.
class bunkerHitOnMap : public OneShot<> {
public:
    bunkerHitOnMap() : OneShot(spr_bunkerHit, layer::controlEffect, 0.6) { brightPass = 1; }
};

class plus10Percent : public Actor {
public:
    plus10Percent() : Actor(spr_plus10Percent, layer::screenEffect) { velocity.y = -1; }

private:
    void onCreate() override { fade.repeat(1, seconds(0.5)); }

    Alarm fade{this, [this] { fadeAway(0.03); }};
};

class barFilledSparks : public OneShot<> {
public:
    barFilledSparks() : OneShot(spr_barFilledSparks, layer::controlEffect, 0.5) {}
};

} // namespace game
