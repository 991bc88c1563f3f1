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

/// Points that rise, flicker and fade, each on a plate of its own, and never over a number made before it. A number
/// takes its place once, when it is made: where it was made, or else the nearest place within a short reach that
/// stays clear of the older numbers and of the bonus star's caption all the way up. Where no such place lies within
/// reach, it rises under the numbers in its way, drawn behind them, at the nearest place where they hide little of
/// it. Only where every place within reach would be hidden too much, or lie as deep as the flashes, does it not show
/// at all. A combo's number stands in front of the rest that lie in no one's way, and the moon's in front of every
/// other: it keeps clear of the caption alone and always shows, and the numbers around it keep their places and pass
/// under it.
class FloatingScore : public pausable {
public:
    int points() const { return Score; }
    /// Where its plate is drawn.
    Rect drawnBox() const { return plateBox(drawnAt()); }
    /// Where its text is written.
    Vec2 drawnAt() const { return onScreen(position + shift); }

protected:
    FloatingScore(int points, const TextStyle& style, std::span<const Colour> colours, int steadyFrames,
                  const Sprite& plate, int frontDepth)
        : Score(points), style(style), colours(colours), steadyFrames(steadyFrames), plate(&plate),
          frontDepth(frontDepth), extent(plateExtent(points, style, plate)) {
        depth = frontDepth;
    }

    void onCreate() override { takePlace(); }

    bool overAll = false; ///< Stands in front of every other number, however thick the crowd.

private:
    /// Ground that a number must keep clear of: where a plate goes between now and when one of the two is gone, as
    /// seen from the rising number.
    struct Obstacle {
        Rect path;
        int level; ///< How deep it is drawn: a number may lie only deeper, under it, or clear of it.
    };
    struct Place {
        Vec2 at;
        int level;
    };

    void onStep() override;
    void onDraw(Canvas& canvas) override;
    void drawPlate(Canvas& canvas, const Rect& figures) const;
    Rect plateBox(Vec2 at) const { return extent.moved(at); }
    static Rect plateExtent(int points, const TextStyle& style, const Sprite& plate);
    Vec2 onScreen(Vec2 at) const;
    /// Frames left before it is gone, at most.
    int framesLeft() const;
    /// Where a box going at `speed` lies over the next `frames`, as seen from this number.
    Rect pathSeen(const Rect& box, double speed, int frames) const;
    void takePlace();
    /// The nearest place within reach that is clear of every obstacle; else the shallowest place, no deeper than a
    /// level, where the obstacles drawn over the plate hide at most a share of it.
    std::optional<Place> findPlace(std::span<const Obstacle> obstacles, int deepest, double cover) const;

    int Score;
    TextStyle style;
    std::span<const Colour> colours;
    int steadyFrames;
    const Sprite* plate; ///< Its left cap, its middle and its right cap.
    int frontDepth;
    Rect extent; ///< Of its plate, around its position.
    int age = 0;
    Vec2 shift{};  ///< From where it is to where it is drawn, chosen when it is made.
    int level = 0; ///< How deep under the numbers in its way it is drawn; 0 when none is.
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
