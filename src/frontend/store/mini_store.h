#pragma once

#include "battle/outcome/more_stardust.h"
#include "frontend/store/tabs.h"
#include "ui/rainbow_burst.h"

namespace game {

/// Sells the packs over a frozen or finished battle.
class miniStoreWindow : public Actor {
public:
    explicit miniStoreWindow(std::function<void()> whenClosed)
        : Actor(spr_miniStoreWindow, layer::miniStore), whenClosed(std::move(whenClosed)) {
        opaque = true;
    }

    void close();
    /// Sinks the window and its controls under the veil, behind the offer beside them, or raises them again.
    void sinkUnderCard(bool sunk);

private:
    void onCreate() override;
    void onDeviceAnswers() override;
    void onDraw(Canvas& canvas) override;
    void addControls();

    std::function<void()> whenClosed;
    std::optional<int> veilBefore; ///< Where the veil lay before the store laid it behind itself.
    Alarm controls{this, [this] { addControls(); }};
};

/// Opens the mini store for the battle.
class miniStoreControl : public StardustShop {
    void open(std::function<void()> whenClosed) override {
        create<miniStoreWindow>(screenCentre, std::move(whenClosed));
    }
};

class MiniStorePack : public PackCard {
public:
    static constexpr double glow = 0.5;

protected:
    explicit MiniStorePack(const Pack& pack) : PackCard(pack, layer::miniStoreControl, glow) {}

private:
    void onTap() override;
};

template <int index> class MiniStorePackOf : public MiniStorePack {
public:
    MiniStorePackOf() : MiniStorePack(packs[index]) {}
};

class lossStardust1Button : public MiniStorePackOf<0> {};
class lossStardust2Button : public MiniStorePackOf<1> {};
class lossStardust3Button : public MiniStorePackOf<2> {};
class lossStardust4Button : public MiniStorePackOf<3> {};

class miniStoreCancelButton : public Button {
public:
    miniStoreCancelButton() : Button(spr_closeButton, layer::miniStoreControl, Locked::takesPress) {}

private:
    void onTap() override { tell(&miniStoreWindow::close); }
};

/// Stands until five frames after the device's purchase dialog has gone.
class hourglassScreen : public Actor {
public:
    hourglassScreen() : Actor(spr_hourglassScreen, layer::wait) {}

private:
    void onStep() override;
    void onDraw(Canvas& canvas) override;

    Alarm lifetime{this, [this] { destroy(); }};
};

/// Celebrates a granted pack until a tap anywhere.
class purchaseAnimation : public Actor {
public:
    explicit purchaseAnimation(const Pack& pack) : Actor(spr_purchaseAnimation, layer::congratulation), pack(pack) {
        frameSpeed = 0.2;
        opaque = true;
    }

private:
    void onCreate() override;
    void onReleaseAnywhere() override { closing.start(1); }
    void onDraw(Canvas& canvas) override;
    void close();

    const Pack& pack;
    Alarm closing{this, [this] { close(); }};
    RainbowBurst<rainbowStar> burst{this, layer::congratulationEffect};
    std::optional<int> veilBefore; ///< Where the veil lay before the card laid it behind itself.
};

} // namespace game
