/*
 * Keeps a glow over a block for as long as enough buildings stand near it. A building creates the
 * light when standsInBlock holds, and reports its own fall through buildingFell, which leads to a
 * fresh count.
 */
#pragma once

#include "battle/targets/building.h"

namespace game {

/// Light pollution over a block of buildings. Untapped stars that touch it fade away.
class cityLight : public Scrolling {
public:
    cityLight() : Scrolling(spr_cityLight, layer::cityGlow) {}

    static bool standsInBlock(const Actor& actor) { return actor.countWithin<building>(blockRadius) >= blockSize; }

    void buildingFell(Vec2 at) {
        // The count waits ten frames because the report comes while the building is still being
        // destroyed and might be counted.
        if (distance(position, at) < blockRadius) recount.start(10);
    }

private:
    static constexpr double blockRadius = 100;
    static constexpr int blockSize = 4;

    void onCreate() override {
        Scrolling::onCreate();
        edgeCheck.repeat(seconds(1));
    }

    Alarm edgeCheck{this, [this] {
                        if (leftTheScreen(200)) destroy();
                    }};
    Alarm recount{this, [this] {
                      if (!standsInBlock(*this)) destroy();
                  }};
};

} // namespace game
