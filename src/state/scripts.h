#pragma once

#include "platform/world.h"
#include "state/assets.h"

namespace game {

/// The instance whose box is n-th nearest to a point, counting from 1; the farthest if there are fewer,
/// and null if there is none.
template <class Kind> Kind* instance_nth_nearest(World& world, Vec2 point, int n) {
    using Candidate = std::pair<double, Kind*>;
    std::vector<Candidate> candidates;
    for (Kind& instance : world.all<Kind>()) candidates.emplace_back(gap(instance.box(), point), &instance);
    if (candidates.empty()) return nullptr;

    const auto nth = candidates.begin() + std::clamp(n, 1, static_cast<int>(candidates.size())) - 1;
    std::ranges::nth_element(candidates, nth, {}, &Candidate::first);
    return nth->second;
}

/// Draws a fraction of a textured rectangle as a pie, swept from the middle of `from`'s horizontal side
/// toward `to`'s vertical one: clockwise from the top when `from` is the top left corner.
void draw_rectangle_cd_tex(Canvas& canvas, Vec2 from, Vec2 to, double fraction, const Sprite& texture);

} // namespace game
