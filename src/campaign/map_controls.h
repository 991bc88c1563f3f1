#pragma once

#include "ui/button.h"

namespace game {

/// Leads back to the main menu, by a tap or the back key, from the map and from the collection.
class menuButton : public Button {
public:
    menuButton() : Button(spr_menuButton, layer::control, Locked::frozen) {}

private:
    void onCreate() override;
    void onTap() override;
    void onBack() override;
};

/// The map's stardust counter, which opens the store.
class stardustTappable : public Button {
public:
    stardustTappable() : Button(spr_stardustTappable, layer::control) {}

private:
    void onTap() override;
};

/// Shows the rank, and sets the objective that the rank demands.
class badge : public Actor {
public:
    badge() : Actor(spr_badge, layer::control) { brightPass = 0.5; }

private:
    void onCreate() override;
    void onDraw(Canvas& canvas) override;
};

class badgeFlash : public OneShot<> {
public:
    badgeFlash() : OneShot(spr_badgeFlash, layer::controlEffect, 0.5) { brightPass = 0.5; }
};

/// Twinkles over a new badge.
class rankFlash : public Actor {
public:
    rankFlash() : Actor(spr_rankFlash, layer::controlEffect) { frameSpeed = 1; }
};

} // namespace game
