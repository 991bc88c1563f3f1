#pragma once

#include <array>

namespace platform {

/// The logical screen. The origin is its top left corner and y grows downward.
inline constexpr int screenWidth = 800;
inline constexpr int screenHeight = 480;

/// Slack for reals that move in fixed steps, so that ten steps of 0.1 do add up to 1.
inline constexpr double tolerance = 1e-6;

constexpr bool atLeast(double value, double bound) { return value >= bound - tolerance; }
constexpr bool atMost(double value, double bound) { return value <= bound + tolerance; }

struct Vec2 {
    double x = 0;
    double y = 0;

    constexpr Vec2 moved(double dx, double dy) const { return {x + dx, y + dy}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 v, double factor) { return {v.x * factor, v.y * factor}; }
    friend constexpr bool operator==(Vec2, Vec2) = default;
};

inline constexpr Vec2 screenCentre{screenWidth / 2.0, screenHeight / 2.0};

/// Angles are in degrees, counterclockwise as seen on the screen, with 0 pointing right.
Vec2 polar(double length, double degrees);
double direction(Vec2 from, Vec2 to);
double distance(Vec2 a, Vec2 b);

struct Rect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    constexpr double width() const { return right - left; }
    constexpr double height() const { return bottom - top; }
    constexpr Vec2 centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    constexpr Rect moved(Vec2 by) const { return {left + by.x, top + by.y, right + by.x, bottom + by.y}; }

    constexpr bool contains(Vec2 p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }

    constexpr bool overlaps(const Rect& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }

    constexpr std::array<Vec2, 4> corners() const {
        return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
    }
};

/// The shortest way from a box to a box or a point; 0 where they meet.
double gap(const Rect& a, const Rect& b);
double gap(const Rect& box, Vec2 point);

/// Where a picture or a shape stands: scaled, then turned, then moved.
struct Placement {
    Vec2 position{};
    Vec2 scale{1, 1};
    double angle = 0;

    Vec2 apply(Vec2 local) const;
    /// The local point that lands on the given one.
    Vec2 undo(Vec2 placed) const;
};

/// A circle or a convex quadrilateral, for collisions and touches.
class Shape {
public:
    static constexpr Shape circle(double radius) { return {{}, radius}; }
    static constexpr Shape quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d) { return {{a, b, c, d}, 0}; }
    static constexpr Shape box(const Rect& rect) { return {rect.corners(), 0}; }

    Shape placed(const Placement& placement) const;
    Rect bounds() const;
    bool contains(Vec2 point) const;
    bool overlaps(const Shape& other) const;

private:
    constexpr Shape(const std::array<Vec2, 4>& corners, double radius) : points(corners), radius(radius) {}

    bool isCircle() const { return radius > 0; }
    double distanceTo(Vec2 point) const;
    bool hasEdgeFacingAwayFrom(const Shape& other) const;

    std::array<Vec2, 4> points; ///< All at the centre, for a circle.
    double radius;
};

} // namespace platform
