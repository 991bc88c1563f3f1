#pragma once

#include "ui/button.h"

namespace game {

/// Where a battle sends a player who is short of stardust. The battle room holds one.
class StardustShop : public Actor {
public:
    virtual void open(std::function<void()> whenClosed) = 0;
};

/// The door to the shop, in the failure window or, in a compact form, in the doubling offer.
class lossGetMoreStardustButton : public Button {
public:
    explicit lossGetMoreStardustButton(bool forScoreDouble)
        : Button(forScoreDouble ? spr_compactGetMoreStardust : spr_getMoreStardust,
                 forScoreDouble ? layer::offerControl : layer::windowControl, Locked::takesPress),
          CreatedForScoreDouble(forScoreDouble) {}

private:
    void onCreate() override { ornaments.start(1); }
    void onTap() override;
    void addOrnaments();

    bool CreatedForScoreDouble;
    Alarm ornaments{this, [this] { addOrnaments(); }};
};

class tiltedStardust : public Actor {
public:
    tiltedStardust(bool opposite, int depth) : Actor(spr_tiltedStardust, depth) {
        scale = {opposite ? -0.5 : 0.5, 0.5};
        frame = opposite ? 2 : 0;
        frameSpeed = 0.2;
    }
};

} // namespace game
