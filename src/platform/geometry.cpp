/*
 * Angles, distances, placements and collision tests for a screen whose y grows downward. A
 * placement carries a shape from its local space to the screen. The overlap test turns down
 * distant pairs by their bounds, then measures distances where a circle is involved and otherwise
 * looks for an edge that separates the two quads.
 */
#include "platform/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace platform {
namespace {

constexpr double radiansPerDegree = std::numbers::pi / 180;

double dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
double cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
double length(Vec2 v) { return std::sqrt(dot(v, v)); }

double distanceToSegment(Vec2 point, Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    const double squared = dot(along, along);
    // The nearest point of the segment, as a share of its length. A segment of no length would
    // divide by zero, so it counts as its first end.
    const double share = squared > 0 ? std::clamp(dot(point - from, along) / squared, 0.0, 1.0) : 0;
    return distance(point, from + along * share);
}

} // namespace

Vec2 polar(double length, double degrees) {
    return {length * std::cos(degrees * radiansPerDegree), -length * std::sin(degrees * radiansPerDegree)};
}

double direction(Vec2 from, Vec2 to) {
    // atan2 gives -180 to 180, so negative angles are lifted by a full turn: straight down comes
    // out as -90 and becomes 270.
    const double degrees = std::atan2(from.y - to.y, to.x - from.x) / radiansPerDegree;
    return degrees < 0 ? degrees + 360 : degrees;
}

double distance(Vec2 a, Vec2 b) { return length(a - b); }

// On each axis at most one difference is positive, and none where the spans meet. Boxes 3 apart
// across and 4 apart down are 5 apart.
double gap(const Rect& a, const Rect& b) {
    return length(
        {std::max({0.0, a.left - b.right, b.left - a.right}), std::max({0.0, a.top - b.bottom, b.top - a.bottom})});
}

double gap(const Rect& box, Vec2 point) { return gap(box, Rect{}.moved(point)); }

Vec2 Placement::apply(Vec2 local) const {
    const Vec2 scaled{local.x * scale.x, local.y * scale.y};
    if (angle == 0) return position + scaled;
    const Vec2 across = polar(1, angle);
    return position + across * scaled.x + Vec2{-across.y, across.x} * scaled.y;
}

Vec2 Placement::undo(Vec2 placed) const {
    const Vec2 moved = placed - position;
    const Vec2 across = polar(1, angle);
    // Projecting onto the turned axes takes back the turn; the scale comes last, in the reverse
    // order of apply(). Neither scale may be 0.
    const Vec2 turned{dot(moved, across), cross(across, moved)};
    return {turned.x / scale.x, turned.y / scale.y};
}

Shape Shape::placed(const Placement& placement) const {
    Shape result = *this;
    for (Vec2& point : result.points) point = placement.apply(point);
    // A circle stays round under an uneven scale and takes the larger factor: radius 5 at scale
    // (2, -3) becomes 15.
    result.radius *= std::max(std::abs(placement.scale.x), std::abs(placement.scale.y));
    return result;
}

Rect Shape::bounds() const {
    const auto& [a, b, c, d] = points;
    return {std::min({a.x, b.x, c.x, d.x}) - radius, std::min({a.y, b.y, c.y, d.y}) - radius,
            std::max({a.x, b.x, c.x, d.x}) + radius, std::max({a.y, b.y, c.y, d.y}) + radius};
}

// The bounds do more than save time: a quad shrunk to a point has no sides, so distanceTo() gives
// 0 for it everywhere.
bool Shape::contains(Vec2 point) const { return bounds().contains(point) && distanceTo(point) <= 0; }

bool Shape::overlaps(const Shape& other) const {
    if (!bounds().overlaps(other.bounds())) return false;
    // Strict, so circles that only touch do not overlap: with radii 5 and 3 at distance 8, this
    // compares 5 with 5.
    if (isCircle()) return other.distanceTo(points[0]) < radius;
    if (other.isCircle()) return distanceTo(other.points[0]) < other.radius;
    return !hasEdgeFacingAwayFrom(other) && !other.hasEdgeFacingAwayFrom(*this);
}

double Shape::distanceTo(Vec2 point) const {
    if (isCircle()) return std::max(0.0, distance(point, points[0]) - radius);

    bool leftOfAnEdge = false;
    bool rightOfAnEdge = false;
    double nearest = std::numeric_limits<double>::infinity();
    Vec2 from = points.back();
    for (const Vec2 to : points) {
        const double side = cross(to - from, point - from);
        leftOfAnEdge |= side < 0;
        rightOfAnEdge |= side > 0;
        nearest = std::min(nearest, distanceToSegment(point, from, to));
        from = to;
    }
    // Inside, all edges have the point on the same side, whichever way the corners run, so a
    // mirrored quad works too.
    return leftOfAnEdge && rightOfAnEdge ? nearest : 0;
}

// Two convex shapes are apart exactly when an edge of one has the whole of the other on its outer side.
bool Shape::hasEdgeFacingAwayFrom(const Shape& other) const {
    const Vec2 inside = (points[0] + points[1] + points[2] + points[3]) * 0.25;
    Vec2 from = points.back();
    for (const Vec2 to : points) {
        const double inward = cross(to - from, inside - from);
        const auto outside = [&](Vec2 point) { return cross(to - from, point - from) * inward <= 0; };
        // An edge with no length, or of a quad squashed flat, has no inner side; unchecked, its
        // zero would put every point outside.
        if (inward != 0 && std::ranges::all_of(other.points, outside)) return true;
        from = to;
    }
    return false;
}

} // namespace platform
