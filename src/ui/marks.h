#pragma once

#include "ui/actor.h"

// Small signs that several screens put over their controls.
namespace game {

/// Darkens the screen behind a box. It stops no tap: the lock does.
class mapFadeDark : public scenery {
public:
    mapFadeDark() : scenery(spr_mapFadeDark, layer::veil) {}
};

/// Shows where a tap was refused.
class bonusStarError : public Actor {
public:
    bonusStarError() : Actor(spr_bonusStarError, layer::refusal) {}

private:
    void onCreate() override { fade.repeat(1); }

    Alarm fade{this, [this] { fadeAway(0.06); }};
};

/// Draws itself on and stays until its owner removes it.
class bigCheckMark : public Actor {
public:
    bigCheckMark() : Actor(spr_bigCheckMark, layer::screenEffect) {
        frameSpeed = drawingSpeed;
        brightPass = 0.5;
    }

    bool complete() const { return drawnOn; }

private:
    static constexpr double drawingSpeed = 0.6;

    void onCreate() override {
        if (!audio().isPlaying(snd_missionSuccess)) play(snd_missionSuccess);
    }

    void onStep() override { frameSpeed = drawnOn || state().GamePaused ? 0 : drawingSpeed; }

    void onAnimationEnd() override {
        frame = sprite->frames - 1;
        drawnOn = true;
    }

    bool drawnOn = false;
};

/// Says that there is something new to see.
class newUnlock : public Actor {
public:
    newUnlock() : Actor(spr_newUnlock, layer::newUnlock) {
        frameSpeed = 0.5;
        brightPass = 1;
    }
};

/// Points at the star or the control to use next.
class tutorialHighlight : public Actor {
public:
    tutorialHighlight() : Actor(spr_tutorialHighlight, layer::marker) {
        frameSpeed = 0.5;
        brightPass = 0.5;
    }
};

/// A count in full up to the given number of figures, and beyond that in at most four characters: its first figures,
/// cut and never rounded up, with K, M, B, T or Q for thousands, millions, billions, trillions and quadrillions: 12K,
/// 123K, 4.5M.
std::string shortCount(Count count, int figuresInFull = 4);

/// Writes a count centred on a count box, in the box's own font up to three figures and in the smaller one beyond,
/// so that any stock fits.
void writeCount(Canvas& canvas, Count count, Vec2 at, const Font& font, const Font& smaller);

/// A stock, in its little box.
inline void drawCount(Canvas& canvas, Count count, Vec2 at, double textLift = 0) {
    canvas.sprite(spr_powerupCountBox, at);
    writeCount(canvas, count, at.moved(0, -textLift), font_tiny, font_tinySmaller);
}

} // namespace game
