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

/// Points that rise, flicker and fade, each on a plate of its own. Numbers that rise together stand apart: each
/// starts where it was made, unless that is taken by an older number or the bonus star's caption; then it is drawn
/// at the nearest place that is clear, and keeps clear as they rise. A combo's number stands in front of the rest.
class FloatingScore : public pausable {
public:
    /// Where its plate is drawn.
    Rect drawnBox() const { return plateBox(drawnAt()); }

protected:
    /// Whether it makes way for the numbers before it, and they for it.
    enum class StandsApart { no, yes };

    FloatingScore(int points, const TextStyle& style, std::span<const Colour> colours, int steadyFrames,
                  const Sprite& plate, StandsApart standsApart)
        : Score(points), style(style), colours(colours), steadyFrames(steadyFrames), plate(&plate),
          standsApart(standsApart), extent(plateExtent(points, style, plate)) {
        depth = layer::floatingScore;
    }

    void onCreate() override { standApart(); }

private:
    void onStep() override;
    void onDraw(Canvas& canvas) override;
    void drawPlate(Canvas& canvas, const Rect& figures) const;
    Rect plateBox(Vec2 at) const { return extent.moved(at); }
    static Rect plateExtent(int points, const TextStyle& style, const Sprite& plate);
    Vec2 onScreen(Vec2 at) const;
    Vec2 drawnAt() const { return onScreen(position + shift); }
    /// Moves the drawing to the nearest place that is clear of the older numbers and of the caption.
    void standApart();

    int Score;
    TextStyle style;
    std::span<const Colour> colours;
    int steadyFrames;
    const Sprite* plate; ///< Its left cap, its middle and its right cap.
    StandsApart standsApart;
    Rect extent; ///< Of its plate, around its position.
    int age = 0;
    Vec2 shift{};     ///< From where it is to where it is drawn.
    int patience = 0; ///< Frames before it looks again for a clear place, when it found none.
};

class miniscore : public FloatingScore {
public:
    miniscore(int points, bool combo);

private:
    void onCreate() override {
        velocity.y = -random().real(1, 1.2);
        FloatingScore::onCreate();
    }
};

class miniscoreMoon : public FloatingScore {
public:
    explicit miniscoreMoon(int points);
};

inline constexpr Colour red = rgb(255, 0, 0);
inline constexpr Colour orange = rgb(255, 160, 64);

} // namespace game
