#pragma once

#include "battle/pausable.h"

namespace game {

/// What a feat is worth.
struct Payout {
    int points;
    int weight;         ///< Times TimerModifier, the units of night that it wins back.
    bool flash = true;  ///< Lights the score display.
    bool combo = false; ///< Floats its points in the larger type.
};

/// Adds to the score and to the night, and floats the points over the scorer.
void pay(const Actor& scorer, const Payout& payout);

/// Points that rise, flicker and fade.
class FloatingScore : public pausable {
protected:
    FloatingScore(int points, const TextStyle& style, std::span<const Colour> colours, int steadyFrames)
        : Score(points), style(style), colours(colours), steadyFrames(steadyFrames) {
        depth = layer::floatingScore;
    }

private:
    void onStep() override;
    void onDraw(Canvas& canvas) override;

    int Score;
    TextStyle style;
    std::span<const Colour> colours;
    int steadyFrames;
    int age = 0;
};

class miniscore : public FloatingScore {
public:
    miniscore(int points, bool combo);

private:
    void onCreate() override { velocity.y = -random().real(1, 1.2); }
};

class miniscoreMoon : public FloatingScore {
public:
    explicit miniscoreMoon(int points);
};

inline constexpr Colour red = rgb(255, 0, 0);
inline constexpr Colour orange = rgb(255, 160, 64);

} // namespace game
