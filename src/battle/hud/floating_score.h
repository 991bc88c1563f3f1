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

/// Where a number's figures lie when drawn in a style: Play's figures all have one width.
Rect figuresBox(const std::string& figures, Vec2 at, const TextStyle& style);

/// Points that rise, flicker and fade. Each stands on a plate of its own, so that in a pile the newest covers
/// those under it and every one reads.
class FloatingScore : public pausable {
protected:
    FloatingScore(int points, const TextStyle& style, std::span<const Colour> colours, int steadyFrames,
                  const Sprite& plate)
        : Score(points), style(style), colours(colours), steadyFrames(steadyFrames), plate(&plate) {
        depth = layer::floatingScore;
    }

private:
    void onStep() override;
    void onDraw(Canvas& canvas) override;
    void drawPlate(Canvas& canvas, const Rect& figures) const;
    Vec2 writtenAt(const std::string& figures) const;

    int Score;
    TextStyle style;
    std::span<const Colour> colours;
    int steadyFrames;
    const Sprite* plate; ///< Its left cap, its middle and its right cap.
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
