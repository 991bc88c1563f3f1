#pragma once

#include "ui/button.h"

// The store's two tabs, and the way back from every store screen.
namespace game {

/// One screen back, by a tap or the back key. The options screen has one too.
class backButton : public Button {
public:
    backButton() : Button(spr_backButton, layer::control, Locked::frozen) {}

private:
    void onTap() override;
    void onBack() override;
};

class header : public Actor {
public:
    header() : Actor(spr_header, layer::panel) { brightPass = 0.5; }

private:
    void onCreate() override { frame = game().in(room_store1) ? 0 : 1; }
    void onDraw(Canvas& canvas) override;
};

/// Opens its tab, and is drawn large while that tab is open. It is placed by the foot of its edge that faces the
/// other tab, and grows from there, so that a switch of tabs moves neither that edge nor the foot.
class TabButton : public Button {
protected:
    enum class Side { left = -1, right = 1 };

    TabButton(const Sprite& picture, const Room& tab, Side side)
        : Button(picture, layer::control), tab(tab), side(side) {
        brightPass = 0.5;
    }

    void onCreate() override;

private:
    void onTap() override { game().goTo(tab); }

    const Room& tab;
    Side side; ///< Where it stands of the other tab.
};

class upgradesButton : public TabButton {
public:
    upgradesButton() : TabButton(spr_upgradesButton, room_store1, Side::left) {}
};

class stardustButton : public TabButton {
public:
    stardustButton() : TabButton(spr_stardustButton, room_store2, Side::right) {}

private:
    void onCreate() override;
};

/// Calls attention to the stardust tab from the other one.
class stardustSparkles : public Actor {
public:
    stardustSparkles();

private:
    void onDraw(Canvas& canvas) override;
};

/// A power on the upgrades tab.
class PowerOffer : public Button {
public:
    /// Unlocks and marks the button, for the tutorial.
    void recommend();

protected:
    explicit PowerOffer(Power power);

private:
    void onTap() override;
    void onDraw(Canvas& canvas) override;

    Power power;
};

template <Power which> class OfferOf : public PowerOffer {
public:
    OfferOf() : PowerOffer(which) {}
};

class storeAllColorButton : public OfferOf<Power::AllColor> {};
class storeBonusStarButton : public OfferOf<Power::BonusStar> {};
class storeExtraStarsButton : public OfferOf<Power::ExtraStars> {};
class storeFallenMoonButton : public OfferOf<Power::FallenMoon> {};

/// Draws a pack's card: the card at the pack's frame, and the pack's picture on it.
void drawPackCard(Canvas& canvas, const Pack& pack, Vec2 at, double glow);

/// A pack's card, here and in the mini store.
class PackCard : public Button {
protected:
    PackCard(const Pack& pack, int depth, double glow);

    const Pack& pack;

private:
    void onDraw(Canvas& canvas) override;
};

/// A pack on the stardust tab.
template <int index> class PackOffer : public PackCard {
public:
    PackOffer() : PackCard(packs[index], layer::control, 0.25) {}

private:
    void onTap() override {
        state().CashToBuy = &pack;
        game().goTo(room_purchaseCash);
    }
};

class stardust1Button : public PackOffer<0> {};
class stardust2Button : public PackOffer<1> {};
class stardust3Button : public PackOffer<2> {};
class stardust4Button : public PackOffer<3> {};

/// A blank for trying out layouts. It does nothing, and no room holds one.
class storeTestButton : public Button {
public:
    storeTestButton() : Button(spr_deviceButton, layer::control, Locked::works) { clicks = false; }

private:
    void onTap() override {}
};

/// Where a card's or a row's icon lies, from its position.
inline constexpr Vec2 iconOffset{-2, -16};

} // namespace game
