#pragma once

#include "battle/pausable.h"

namespace game {

inline constexpr double tileSize = 64;

/// The shape of a ground tile. Heights are measured from the tile's y, which is always its lower edge's.
struct Slope {
    const Sprite& picture;
    const Sprite& sunlit;  ///< The daylight on it.
    const Sprite& moonlit; ///< The night's light on it.
    int GroundAngle;
    double left;
    double right;
};

inline constexpr Slope flat{spr_groundFlat, spr_groundFlatSunlit, spr_groundFlatMoonlit, 0, 0, 0};
inline constexpr Slope gentleRise{spr_groundUpSlope1, spr_groundUpSlope1Sunlit, spr_groundUpSlope1Moonlit, 30, 0, -64};
inline constexpr Slope gentleFall{
    spr_groundDownSlope1, spr_groundDownSlope1Sunlit, spr_groundDownSlope1Moonlit, -30, -64, 0};
inline constexpr Slope steepRise{spr_groundUpSlope2, spr_groundUpSlope2Sunlit, spr_groundUpSlope2Moonlit, 50, 0, -128};
inline constexpr Slope steepFall{
    spr_groundDownSlope2, spr_groundDownSlope2Sunlit, spr_groundDownSlope2Moonlit, -50, -128, 0};

/// A tile of the solid planet, on the surface or under it. Its tinted picture is lit by an untinted one, the sun's by
/// day and the moon's by night, for the tints are too dark and too deep for its earths to read through them alone.
class terrain : public Scrolling {
public:
    /// The lean that a landing star passes on to its combo.
    virtual int GroundAngle() const { return 0; }

protected:
    terrain(const Sprite& picture, const Sprite& sunlit, const Sprite& moonlit)
        : Scrolling(picture, layer::ground), sunlit(sunlit), moonlit(moonlit) {}

    void onCreate() override;
    /// Makes the next tile down.
    virtual void fillBelow(Vec2 at);

private:
    void onStep() override;
    void onDraw(Canvas& canvas) override;

    const Sprite& sunlit;
    const Sprite& moonlit;
};

class underground : public terrain {
public:
    underground() : terrain(spr_underground, spr_undergroundSunlit, spr_undergroundMoonlit) {}
};

/// A tile that things can stand on.
class Surface : public terrain {
public:
    explicit Surface(const Slope& slope) : terrain(slope.picture, slope.sunlit, slope.moonlit), slope(slope) {}

    Vec2 pointAt(double x) const;
    Vec2 randomPoint() const;

protected:
    const Slope& slope;
};

/// The endless strip. Each tile makes the next beyond the right edge, peoples itself, and grows its trees back.
class ground : public Surface {
public:
    using Surface::Surface;

    int GroundAngle() const override { return slope.GroundAngle; }
    /// Has had its first frame, in which it makes its successor and its buildings and trees.
    bool laid() const { return !firstFrame.running(); }

private:
    void onCreate() override;

    void extend();
    const Slope& rollSuccessor() const;
    void populate();
    template <class Target> void scatter(double baseChance);
    template <class Target> int countNear(double reach) const;
    void regrow();

    bool NextMade = false;
    Alarm successorCheck{this, [this] { extend(); }};
    Alarm firstFrame{this, [this] {
                         extend();
                         populate();
                     }};
    Alarm regrowth{this, [this] { regrow(); }};
};

/// The dark in which a night opens. It hides the strip while the first screen of it is laid, a tile a frame,
/// then lifts. The stars and the dials stand in front of it.
class nightfall : public pausable {
public:
    nightfall() { depth = layer::nightfall; }

private:
    void onStep() override;
    void onDraw(Canvas& canvas) override;

    bool Laying = true;
};

/// The ground's tint, by night or by day.
inline Colour groundTint(const Globals& state) {
    return state.GameOver ? state.Current.GroundColorDay : state.Current.GroundColor;
}

} // namespace game
