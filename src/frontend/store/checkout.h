#pragma once

#include "ui/button.h"
#include "ui/rainbow_burst.h"

// The screens on which a power or a pack is bought.
namespace game {

/// The order being put together.
class subtotalDisplay : public Actor {
public:
    /// Adds one, as long as the player could pay for it.
    void addOne();
    void subtractOne() { Subtotal = std::max(1, Subtotal - 1); }
    Count SubtotalDust() const { return SinglePrice() * Subtotal; }

    int Subtotal = 1;

private:
    Count SinglePrice() const { return infoOf(state().PowerupToBuy).price; }
    void onDraw(Canvas& canvas) override;
};

class addOneButton : public Button {
public:
    addOneButton() : Button(spr_addOneButton, layer::control, Locked::works) { brightPass = 0.5; }

private:
    void onTap() override { tell(&subtotalDisplay::addOne); }
};

class subOneButton : public Button {
public:
    subOneButton() : Button(spr_subOneButton, layer::control, Locked::works) { brightPass = 0.5; }

private:
    void onTap() override { tell(&subtotalDisplay::subtractOne); }
};

/// Buys the order of powers on the one screen and the pack on the other. On both it takes delivery of packs.
class buyButton : public Button {
public:
    buyButton() : Button(spr_buyButton, layer::control, Locked::works) {}

private:
    void onCreate() override;
    void onDeviceAnswers() override;
    void onTap() override;
    void buyPowers(const subtotalDisplay& order);
};

class storeDetails : public Actor {
public:
    storeDetails() : Actor(spr_storeDetails, layer::panel) { brightPass = 0.25; }

private:
    void onCreate() override { frame = indexOf(state().PowerupToBuy); }
    void onDraw(Canvas& canvas) override;
};

class storeNumberOwned : public Actor {
    void onDraw(Canvas& canvas) override;
};

class storeCashDetails : public Actor {
public:
    storeCashDetails() : Actor(spr_storeCashDetails, layer::panel) { brightPass = 0.25; }

private:
    void onCreate() override { frame = indexOf(*state().CashToBuy); }
    void onDraw(Canvas& canvas) override;
};

/// The pack just bought, greeted with a burst and a twinkle, under the trim that frames the balance.
class thankYouPack : public Actor {
public:
    thankYouPack() : Actor(spr_storeCashDetails, layer::panel) { brightPass = 0.25; }

private:
    void onCreate() override;
    void onDraw(Canvas& canvas) override;

    double twinkle = 0;
    RainbowBurst<rainbowStar> burst{this};
};

class thankYouText : public Actor {
    void onCreate() override { play(snd_getItem); }
    void onDraw(Canvas& canvas) override;
};

} // namespace game
