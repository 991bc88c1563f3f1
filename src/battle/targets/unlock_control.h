#pragma once

#include "ui/actor.h"

namespace game {

/// Remembers which pieces a night has destroyed. They join the collection only if the night reaches dawn.
class unlockControl : public Actor {
public:
    void note(const Piece* piece) { destroyed.set(rowOf(*piece)); }

    void recordUnlocks() {
        Collection collection = profile().collection();
        for (const Piece& piece : catalogue) {
            Collection::Row& row = collection[piece];
            if (destroyed[rowOf(piece)] && !row.Unlocked) row = {.Unlocked = true, .NewUnlock = true};
        }
        profile().saveCollection(collection);
    }

private:
    std::bitset<catalogue.size()> destroyed;
};

} // namespace game
