/*
 * Moves the existing veil to the asked depth or creates one at the screen's centre, and hands back
 * the earlier depth, empty if none lay, for restoreVeil to use later.
 */
#include "battle/outcome/veil.h"

namespace game {

std::optional<int> veilNight(const Actor& by, int depth) {
    auto* veil = by.first<nightVeil>();
    const std::optional<int> before = veil ? std::optional(veil->depth) : std::nullopt;
    if (!veil) veil = &by.create<nightVeil>(screenCentre);
    veil->depth = depth;
    return before;
}

void liftVeil(const Actor& by) { by.destroyAll<nightVeil>(); }

void restoreVeil(const Actor& by, std::optional<int> before) {
    if (before) veilNight(by, *before);
    else liftVeil(by);
}

} // namespace game
