#pragma once

#include "battle/stars/star.h"

namespace game {

/// Stars hang no lower than this.
inline constexpr int skyBandBottom = 200;

/// Where to look for room for a new star. By default it may come right of the screen, and drift in.
struct SkySearch {
    int left = 130;
    int right = 850;
    double clearance = 50; ///< Between its box and any other star's.
    int tries = 30;
};

/// Puts a star of a random colour in a free place. Null when the tries run out.
star* addStarToSky(const Actor& by, const SkySearch& search = {});

} // namespace game
