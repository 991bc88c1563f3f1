#pragma once

#include "ui/actor.h"

namespace game {

/// In the last twenty units a target wins back more of the night.
inline bool dawnIsImminent(const Globals& state) { return atMost(state.DawnTimer, 20); }

/// Rises as the night runs out, chooses what targets are worth in time, and ends the night.
class dawn : public Actor {
public:
    dawn() { depth = layer::dawn; }

    void showDaySky() { DrawDaySky = true; }

private:
    void onDraw(Canvas& canvas) override;
    void chooseTimerModifier() const;
    void endNight() const;

    bool DrawDaySky = false;
};

/// The white-out behind which night turns to day.
class dawnFade : public Actor {
public:
    dawnFade() : Actor(spr_dawnFade, layer::screenEffect) { alpha = 0; }

private:
    void onCreate() override { play(snd_dawn, 1); }
    void onDraw(Canvas& canvas) override;
    void beginDay() const;

    bool FadeIn = true;
};

/// Lights the screen in the night's last three units.
class nearDawnFlash : public Actor {
public:
    nearDawnFlash() : Actor(spr_nearDawnFlash, layer::screenEffect) { alpha = 0; }

private:
    void onDraw(Canvas& canvas) override;
};

} // namespace game
