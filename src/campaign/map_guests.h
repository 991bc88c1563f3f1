#pragma once

#include "ui/actor.h"

// What the map asks of the story, the tutorial and the rating prompt. The map's room holds one of each.
namespace game {

class Storyteller : public Actor {
public:
    /// Each opens its conversation only if it is due.
    virtual void openSector() = 0;
    virtual void closeSector() = 0;
};

class Tutor : public Actor {
public:
    /// The lesson that belongs to a new rank, if the player has got that far.
    virtual void teachNewRank() = 0;
    /// The lesson that follows the first battle.
    virtual void teachSectorProgress() = 0;
};

class RatingAsker : public Actor {
public:
    virtual void ask() = 0;
    virtual bool asking() const = 0;
};

} // namespace game
