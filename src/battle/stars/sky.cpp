/*
 * Tries random places until one clears the boxes of all stars present, measuring by the shape of
 * spr_starR whatever colour comes out.
 */
#include "battle/stars/sky.h"

namespace game {

star* addStarToSky(const Actor& by, const SkySearch& search) {
    Random& random = by.random();
    for (int attempt = 0; attempt < search.tries; ++attempt) {
        const Vec2 place{1.0 * random.whole(search.left, search.right), 1.0 * random.whole(30, skyBandBottom)};
        const Rect box = spr_starR.shape.bounds().moved(place);
        // A gap of exactly the clearance passes.
        const auto tooClose = [&](const star& other) { return gap(box, other.box()) < search.clearance; };
        if (std::ranges::none_of(by.all<star>(), tooClose)) return &by.create<star>(place, randomStarColour(random));
    }
    return nullptr;
}

} // namespace game
