#pragma once

#include "battle/pausable.h"

namespace game {

/// Shows the score and counts the objective down. It declares the success, and the failure.
class score : public pausable {
public:
    score() { depth = layer::control; }

private:
    void onCreate() override;
    void onStep() override;
    void onDestroy() override;
    void onDraw(Canvas& canvas) override;

    void tick();
    void beep();
    void drawCountdown(Canvas& canvas) const;

    bool PlayingSound = false; ///< Only a night's first countdown beeps.
    double alertFrame = 0;
    Alarm countdown{this, [this] { tick(); }};
    Alarm warning{this, [this] { beep(); }};
};

/// Lies under the score's words.
class scoreShade : public Actor {
public:
    scoreShade() : Actor(spr_scoreShade, layer::scoreShade) {}
};

/// How near the objective is.
class objectiveScoreBar : public Actor {
public:
    objectiveScoreBar() : Actor(spr_objectiveScoreBarOutline, layer::control) {}

private:
    void onDestroy() override;
    void onDraw(Canvas& canvas) override;
};

/// Glows behind the score when points come in.
class scoreFlash : public pausable {
public:
    scoreFlash() : pausable(spr_scoreFlash, layer::panel) { alpha = 0; }

    void light() { alpha = 1; }

private:
    void onStep() override;
};

/// The same glow, along the filled part of the bar.
class scoreBarFlash : public pausable {
public:
    scoreBarFlash() : pausable(spr_scoreBarFlash, layer::controlEffect) { alpha = 0; }

    void light() { alpha = 1; }

private:
    void onStep() override { alpha = std::max(0.0, alpha - 0.1); }
    void onDraw(Canvas& canvas) override;
};

/// Greets the objective with a flash and a check mark.
class successFlash : public pausable {
public:
    successFlash();

private:
    void onCreate() override { play(snd_missionSuccess); }
    void onStep() override;
    void onDraw(Canvas& canvas) override;

    bool Draw = true;
};

} // namespace game
