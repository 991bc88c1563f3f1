#include "battle/outcome/doubling.h"
#include "battle/outcome/failure.h"
#include "battle/outcome/tally.h"
#include "campaign/briefing.h"
#include "campaign/planets.h"
#include "campaign/power_selection.h"
#include "frontend/front_end_test.h"
#include "frontend/menu.h"
#include "frontend/store/checkout.h"
#include "frontend/store/mini_store.h"
#include "ui/controls.h"

namespace game {
namespace {

using testing::HasSubstr;

class Packs : public FrontEndTest {
protected:
    void tapDialogBuy() { tap(Vec2{495, 325}); }
    void tapDialogCancel() { tap(Vec2{305, 325}); }

    template <class Offer = stardust1Button> void goToCheckout() { follow<storeButton, stardustButton, Offer>(); }

    void goToBattle() { follow<playButton, planet1, nextButton, startButton>(); }

    void goToMiniStoreByFailing() {
        goToBattle();
        state().ObjectiveTimer = 0;
        waitFor<lossGetMoreStardustButton>();
        follow<lossGetMoreStardustButton>();
    }

    /// Leaves the player's money paid and the game unaware of it.
    template <class Offer = stardust1Button> void payAndCrash() {
        goToCheckout<Offer>();
        tap<buyButton>();
        device().answer(true);
        ASSERT_TRUE(device().flush());
        restart();
    }

    /// However often the store is visited, there is this much, and the first pack can be bought again.
    void expectSettledAt(int stardust) {
        for (int visit = 0; visit < 2; ++visit) {
            restart();
            goToCheckout();
            EXPECT_EQ(state().Stardust, stardust);
        }
        EXPECT_EQ(saved("stardust"), stardust);
        device().restorePurchases();
        EXPECT_FALSE(device().takePurchaseAnswer()) << "a payment was never consumed";
        tap<buyButton>();
        EXPECT_THAT(dialogText(), HasSubstr("test purchase"));
    }

    template <class Offer> void buyInStore(int stardust, const std::string& price) {
        const Count before = state().Stardust;
        follow<Offer>();
        EXPECT_TRUE(shows(price));
        tap<buyButton>();
        EXPECT_THAT(dialogText(), testing::StartsWith(std::to_string(stardust) + " Stardust"));
        tapDialogBuy();
        EXPECT_TRUE(shows("Thank you for your purchase!"));
        EXPECT_EQ(timesPlayed(snd_getItem), 1);
        EXPECT_EQ(saved("stardust"), before + stardust);
        follow<backButton>();
        EXPECT_EQ(room(), "room_store2");
    }

    /// Cancels one purchase and makes another, in an open mini store.
    template <class Card> void cancelThenBuyInMiniStore(int stardust) {
        const Count before = state().Stardust;
        tap<Card>();
        step(20);
        EXPECT_EQ(count<hourglassScreen>(), 1);
        tapDialogCancel();
        EXPECT_EQ(stepUntil([&] { return count<hourglassScreen>() == 0; }), 4);
        EXPECT_EQ(count<purchaseAnimation>(), 0);
        EXPECT_EQ(state().Stardust, before);

        tap<Card>();
        tapDialogBuy();
        EXPECT_EQ(saved("stardust"), before + stardust);
        EXPECT_TRUE(shows(std::to_string(stardust) + " Stardust added."));
        step(15);
        EXPECT_EQ(count<rainbowStar>(), 15);

        // The tap that ends the congratulation buys nothing.
        follow<Card>();
        EXPECT_EQ(dialogText(), "");
        EXPECT_EQ((count<purchaseAnimation>() + count<rainbowStar>() + count<hourglassScreen>()), 0);
        follow<miniStoreCancelButton>();
        EXPECT_EQ((count<miniStoreWindow>() + count<MiniStorePack>()), 0);
    }
};

TEST_F(Packs, TheStoreSellsEachPackAndTheSameOneAgain) {
    launchVeteran();
    follow<storeButton, stardustButton>();
    buyInStore<stardust1Button>(250, "$0.99");
    buyInStore<stardust1Button>(250, "$0.99");
    buyInStore<stardust2Button>(800, "$2.99");
    buyInStore<stardust3Button>(3000, "$9.99");
    buyInStore<stardust4Button>(7000, "$19.99");
    expectSettledAt(11300);
}

TEST_F(Packs, ACancelledPurchaseGrantsNothing) {
    launchVeteran({{"stardust", 10}});
    goToCheckout();
    tap<buyButton>();
    tapDialogCancel();
    EXPECT_EQ(dialogText(), "");
    tap<buyButton>();
    back();
    EXPECT_EQ(dialogText(), "");
    EXPECT_EQ(room(), "room_purchaseCash");
    expectSettledAt(10);
}

TEST_F(Packs, EveryAnswerWritesTheMoonfallStockAlongWithTheStardust) {
    for (const bool paid : {false, true}) {
        SCOPED_TRACE(paid ? "paid" : "cancelled");
        launchVeteran({{"stardust", 10}, {"fallenmoonpowerups", 1}});
        goToCheckout();
        state().Powerups[Power::FallenMoon] = 4; // As a stock held only in memory.
        tap<buyButton>();
        if (paid) tapDialogBuy();
        else tapDialogCancel();
        step();
        EXPECT_EQ(saved("stardust"), paid ? 260 : 10);
        EXPECT_EQ(saved("fallenmoonpowerups"), 4);
    }
}

TEST_F(Packs, BoughtAfterAFailureTheyPayForTheContinue) {
    launchVeteran({{"stardust", 10}});
    goToMiniStoreByFailing();
    EXPECT_EQ(count<failureBox>(), 0);
    cancelThenBuyInMiniStore<lossStardust2Button>(800);
    EXPECT_EQ(count<lossGetMoreStardustButton>(), 0);
    follow<lossContinueButton>();
    EXPECT_EQ(count<failureBox>(), 0);
    expectSettledAt(795);
}

TEST_F(Packs, BoughtAtTheTallyTheyPayForTheDoubling) {
    launchVeteran({{"stardust", 10}});
    goToBattle();
    state().Score = 1000; // Too few to earn stardust.
    state().DawnTimer = 0;
    waitFor<okButton>();
    tap<okButton>();
    waitFor<lossGetMoreStardustButton>();
    follow<lossGetMoreStardustButton>();
    EXPECT_FALSE(the<continueButton>().Active);
    cancelThenBuyInMiniStore<lossStardust4Button>(7000);
    EXPECT_TRUE(the<continueButton>().Active);
    tap<doubleScoreBox>();
    EXPECT_EQ(room(), "room_double");
    follow<scoreDoubled>();
    stepUntil([&] { return state().Score == 0; });
    expectSettledAt(6960);
}

TEST_F(Packs, TheMiniStoreOverTheOfferKeepsItsTapsFromTheOfferItHides) {
    launchVeteran({{"stardust", 44}});
    goToBattle();
    state().Score = 1000;
    state().DawnTimer = 0;
    waitFor<okButton>();
    tap<okButton>();
    waitFor<lossGetMoreStardustButton>();
    follow<lossGetMoreStardustButton, lossStardust1Button>();
    tapDialogBuy();
    ASSERT_TRUE(shows("250 Stardust added."));

    // The offer reaches under the store's right edge, and under the card that covers it.
    const Vec2 hidden{640, 300};
    ASSERT_TRUE(the<doubleScoreBox>().covers(hidden));
    for (const bool cardShown : {true, false}) {
        EXPECT_EQ(count<purchaseAnimation>(), cardShown ? 1 : 0);
        tap(hidden);
        step(2);
        EXPECT_EQ(room(), "room_game");
        EXPECT_EQ(state().Stardust, 294);
    }
    // What is left in sight of it still takes a tap.
    tap(Vec2{700, 300});
    EXPECT_EQ(room(), "room_double");
    EXPECT_EQ(state().Stardust, 244);
}

TEST_F(Packs, AServiceThatCannotSellSaysWhyAndLeavesNoWaitScreen) {
    struct Case {
        PlatformType platform;
        StoreStatus status;
        bool owed;
        const char* message;
    };
    for (const Case& each : {Case{PlatformType::android, StoreStatus::unavailable, false, "Store not available"},
                             {PlatformType::ios, StoreStatus::notInitialised, false, "Not initialized."},
                             {PlatformType::android, StoreStatus::ready, true, "Already purchased"},
                             {PlatformType::android, StoreStatus::connecting, false, ""},
                             {PlatformType::other, StoreStatus::unavailable, false, ""}}) {
        for (const bool mini : {false, true}) {
            SCOPED_TRACE(each.message);
            launchVeteran({}, {.platform = each.platform});
            device().status = each.status;
            if (each.owed) game().purchaseMap->setOwed(packs[0], true);
            mini ? goToMiniStoreByFailing() : goToCheckout();
            session->takeSounds();
            mini ? tap<lossStardust1Button>() : tap<buyButton>();
            EXPECT_EQ(dialogText(), each.message);
            EXPECT_EQ(timesPlayed(snd_buttonClick), 1);
            session->answer(true);
            EXPECT_EQ(count<hourglassScreen>(), 0);
            EXPECT_EQ(state().Stardust, 0);
        }
    }
}

TEST_F(Packs, APaymentMadeAfterTheCheckoutWasLeftComesAtTheNextOne) {
    launchVeteran();
    goToCheckout<stardust3Button>();
    tap<buyButton>();
    open(room_menu);
    tapDialogBuy();
    step(10);
    EXPECT_EQ(state().Stardust, 0);

    goToCheckout<stardust1Button>();
    EXPECT_EQ(room(), "room_thankYou");
    EXPECT_EQ(drawsOf(spr_storeCashDetails).at(0).frame, 2);
    expectSettledAt(3000);
}

TEST_F(Packs, APaymentFromBeforeACrashComesInTheMiniStoreToo) {
    launchVeteran();
    payAndCrash<stardust2Button>();
    EXPECT_EQ(state().Stardust, 0);
    goToMiniStoreByFailing();
    EXPECT_TRUE(shows("800 Stardust added."));
    expectSettledAt(800);
}

TEST_F(Packs, APaymentThatAnOlderGameGrantedIsNotGrantedAgain) {
    // An older game kept the last receipt of each pack.
    struct Case {
        const char* waiting;
        int stardust;
    };
    for (const Case each : {Case{"1700000000-1", 250}, {"1700000500-2", 500}}) {
        SCOPED_TRACE(each.waiting);
        launchVeteran({{"stardust", 250}});
        Ini profile(storage.files.at("config.ini"));
        profile.setText("receipts", "stardust1", "1700000000-1");
        storage.files["config.ini"] = profile.serialised();
        storage.files["device.ini"] =
            "[account]\npurchases = 2\n\n[unconsumed purchases]\nstardust1 = " + std::string(each.waiting) + "\n";
        expectSettledAt(each.stardust);
    }
}

/// Takes so many writes and no more, like a machine that loses its power.
struct FailingStorage final : Storage {
    explicit FailingStorage(Storage& real) : real(real) {}

    std::optional<std::string> read(const std::string& name) override { return real.read(name); }
    bool write(const std::string& name, const std::string& contents) override {
        return writesLeft-- > 0 && real.write(name, contents);
    }

    Storage& real;
    int writesLeft = 1000;
};

TEST_F(Packs, ACrashAfterAnyWriteOfAPurchaseGrantsItExactlyOnce) {
    FailingStorage disk(storage);
    // The payment, the grant, the consumption.
    for (int writes = 1; writes <= 3; ++writes) {
        SCOPED_TRACE(writes);
        launchVeteran();
        session.emplace(disk, Session::Options{});
        step(seconds(1));
        goToCheckout();
        tap<buyButton>();
        disk.writesLeft = writes;
        tapDialogBuy();
        EXPECT_EQ(saved("stardust"), writes == 1 ? 0 : 250);
        disk.writesLeft = 1000;
        expectSettledAt(250);
    }
    session.reset();
}

TEST_F(Packs, APackBoughtOnAFullDiskIsSavedOnceThereIsRoom) {
    launchVeteran();
    goToCheckout();
    storage.full = true;
    tap<buyButton>();
    tapDialogBuy();
    EXPECT_EQ(state().Stardust, 250);
    storage.full = false;
    session->app().shutDown();
    expectSettledAt(250);
}

TEST_F(Packs, AFullDiskNeitherLosesNorRepeatsAPack) {
    for (const bool spaceIsFreedInTime : {false, true}) {
        SCOPED_TRACE(spaceIsFreedInTime);
        launchVeteran();
        payAndCrash();
        storage.full = true;
        goToCheckout();
        EXPECT_THAT(dialogText(), HasSubstr("could not be saved"));
        session->answer(true);

        // Until the grant is on disk, a second payment would take the first one's place.
        follow<backButton, stardust1Button, buyButton>();
        EXPECT_EQ(dialogText(), "Already purchased");
        EXPECT_EQ(state().Stardust, 250);
        session->answer(true);

        storage.full = false;
        if (spaceIsFreedInTime) {
            follow<backButton, stardust1Button>();
            EXPECT_EQ(saved("stardust"), 250);
        }
        expectSettledAt(250);
    }
}

} // namespace
} // namespace game
