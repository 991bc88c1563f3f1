#pragma once

#include "ui/actor.h"

namespace game {

/// Dims the night behind whatever box stands over it. One stands at most, right behind the frontmost box, so that
/// what stays live beside that box stays clear. It is only a picture: it stops no tap.
class nightVeil : public scenery {
public:
    nightVeil() : scenery(spr_mapFadeDark, layer::veil) {}
};

/// Lays the veil at a depth, or moves it there. Gives the depth at which it lay before, if it lay.
std::optional<int> veilNight(const Actor& by, int depth);
void liftVeil(const Actor& by);
/// Puts the veil back at the depth that `veilNight` gave, or lifts it if it did not lie.
void restoreVeil(const Actor& by, std::optional<int> before);

} // namespace game
