/*
 * Follows the buying of stardust from the checkout, the mini store and the thank-you screen down
 * to the files. A purchase passes through three saved steps: the device records the payment, the
 * game grants the pack in its profile, and the device marks the payment as consumed. The tests
 * stop, damage or fill the disk between these steps and then ask one question: has each payment
 * been granted exactly once? Packs does this on storage in memory, mostly ending in
 * expectSettledAt(). PacksOnDisk repeats it on a real folder with child processes that are killed,
 * ending in expectEachPaymentGrantedOnce().
 */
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
#include "frontend/store/purchases.h"
#include "platform/scratch_folder.h"
#include "support/baked_frame.h"
#include "support/child_process.h"
#include "support/failing_calls.h"
#include "support/folder_listing.h"
#include "support/passing_storage.h"
#include "ui/controls.h"

#include <csignal>
#include <fstream>
#include <map>

namespace game {
namespace {

using testing::HasSubstr;

class Packs : public FrontEndTest {
protected:
    // The device's dialog is not made of game controls, so its two buttons are tapped by their
    // position on the screen.
    void tapDialogBuy() { tap(Vec2{495, 325}); }
    void tapDialogCancel() { tap(Vec2{305, 325}); }

    template <class Offer = stardust1Button> void goToCheckout() { follow<storeButton, stardustButton, Offer>(); }

    void goToBattle() { follow<playButton, planet1, nextButton, startButton>(); }

    void goToMiniStoreByFailing() {
        goToBattle();
        // Running out the objective's time loses the battle at once, which leads to the failure
        // box and its offer of more stardust.
        state().ObjectiveTimer = 0;
        waitFor<lossGetMoreStardustButton>();
        follow<lossGetMoreStardustButton>();
    }

    /// Leaves the player's money paid and the game unaware of it.
    template <class Offer = stardust1Button> void payAndCrash() {
        goToCheckout<Offer>();
        tap<buyButton>();
        device().answer(true);
        // The payment has to be on the disk before the restart. No frame is played between the
        // answer and the restart, so the game does not hear of the payment in this run.
        ASSERT_TRUE(device().flush());
        restart();
    }

    /// Whether the device holds a payment that is not consumed.
    bool paymentWaits() {
        // Makes the device report again the payments it still holds. The loop empties the whole
        // queue and does not stop at the first paid answer, so nothing is left over for the game
        // to take afterwards.
        device().restorePurchases();
        bool paid = false;
        while (const std::optional<PurchaseAnswer> answer = device().takePurchaseAnswer()) paid |= answer->paid;
        return paid;
    }

    /// However often the store is visited, there is this much, and the first pack can be bought again.
    void expectSettledAt(int stardust) {
        // The first visit may bring a payment that was still waiting; the second would expose one
        // that is granted again.
        for (int visit = 0; visit < 2; ++visit) {
            restart();
            goToCheckout();
            EXPECT_EQ(state().Stardust, stardust);
        }
        EXPECT_EQ(saved("stardust"), stardust);
        EXPECT_FALSE(paymentWaits()) << "a payment was never consumed";
        // A pack that is still owed would answer "Already purchased" here. The dialog stays open
        // when the method returns.
        tap<buyButton>();
        EXPECT_THAT(dialogText(), HasSubstr("test purchase"));
    }

    template <class Offer> void buyInStore(int stardust, const std::string& price) {
        // The balance before the purchase, so that the method can be called repeatedly in one
        // visit and check only its own pack.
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
        // The wait screen must still be there after 20 frames with the dialog unanswered, and must
        // not have been added a second time.
        step(20);
        EXPECT_EQ(count<hourglassScreen>(), 1);
        tapDialogCancel();
        // The wait screen outlives the dialog by exactly four frames, and a cancelled purchase
        // must bring no congratulation after it.
        EXPECT_EQ(stepUntil([&] { return count<hourglassScreen>() == 0; }), 4);
        EXPECT_EQ(count<purchaseAnimation>(), 0);
        EXPECT_EQ(state().Stardust, before);

        tap<Card>();
        tapDialogBuy();
        EXPECT_EQ(saved("stardust"), before + stardust);
        EXPECT_TRUE(shows(std::to_string(stardust) + " Stardust added."));
        step(15);
        // The burst throws one star a frame, so there are 15 after 15 frames.
        EXPECT_EQ(count<rainbowStar>(), 15);

        // The tap that ends the congratulation buys nothing.
        follow<Card>();
        EXPECT_EQ(dialogText(), "");
        // One tap clears the card, its stars and the wait screen together.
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
    // 250 twice, 800, 3000 and 7000 make 11300.
    expectSettledAt(11300);
}

TEST_F(Packs, TheThankYouScreenCelebratesAndFramesTheBalanceAsTheStoreDoes) {
    launchVeteran({{"stardust", 40}});
    goToCheckout<stardust2Button>();
    tap<buyButton>();
    tapDialogBuy();
    ASSERT_EQ(room(), "room_thankYou");

    const std::span<const Draw> draws = session->app().draws();
    const auto trim = std::ranges::find_if(draws, [](const Draw& draw) {
        const auto* each = std::get_if<SpriteDraw>(&draw);
        return each && each->sprite == &spr_storeOverlay && each->frame == 2;
    });
    const auto balance = std::ranges::find_if(draws, [](const Draw& draw) {
        const auto* each = std::get_if<TextDraw>(&draw);
        return each && each->text == "840";
    });
    // Draws are listed in painting order, so the one that comes first lies beneath. The trim must
    // not cover the balance of 40 + 800 = 840.
    EXPECT_LT(trim, balance);

    // Something moves in every sixth of a second of the first three.
    using Scene = std::vector<std::array<double, 5>>;
    Scene before;
    // Five frames are a sixth of a second, so three seconds give 18 comparisons. The first is made
    // against an empty scene and passes as soon as a sprite is drawn.
    for (int frame = 0; frame < seconds(3); frame += 5) {
        Scene now;
        for (const Draw& draw : session->app().draws()) {
            if (const auto* each = std::get_if<SpriteDraw>(&draw)) {
                const Vec2 at = each->placement.position;
                now.push_back({1.0 * each->sprite->width, 1.0 * each->frame, at.x, at.y, each->alpha});
            }
        }
        EXPECT_NE(now, before) << frame;
        before = std::move(now);
        step(5);
    }
}

TEST_F(Packs, ACancelledPurchaseGrantsNothing) {
    launchVeteran({{"stardust", 10}});
    goToCheckout();
    tap<buyButton>();
    tapDialogCancel();
    EXPECT_EQ(dialogText(), "");
    // The second attempt is ended with the back key, which must close only the dialog and leave
    // the checkout standing.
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
        // The profile was launched with 1 and the memory holds 4, so a saved 4 proves that the
        // answer wrote the stock, even when the purchase was cancelled.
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
    // 10 + 800 leaves 810, and the continue costs 15 of them.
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
    // The tally's own button must not take taps while the mini store lies over it, and has to be
    // given back when the store closes.
    EXPECT_FALSE(the<continueButton>().Active);
    cancelThenBuyInMiniStore<lossStardust4Button>(7000);
    EXPECT_TRUE(the<continueButton>().Active);
    tap<doubleScoreBox>();
    EXPECT_EQ(room(), "room_double");
    follow<scoreDoubled>();
    stepUntil([&] { return state().Score == 0; });
    // 10 + 7000 less the 50 for doubling the score.
    expectSettledAt(6960);
}

TEST_F(Packs, TheMiniStoreShowsItsPacksFromItsFirstFrameWhereTheyWillStand) {
    launchVeteran({{"stardust", 10}});
    goToBattle();
    state().ObjectiveTimer = 0;
    waitFor<lossGetMoreStardustButton>();
    // A plain tap and not follow(), which would play five more frames and so hide the first frames
    // that this test is about.
    tap<lossGetMoreStardustButton>();
    ASSERT_EQ(count<miniStoreWindow>(), 1);

    using Card = std::tuple<std::string_view, double, double, double, bool>;
    const std::array<const Sprite*, 6> parts{&spr_storePackButton, &spr_buyStardust1, &spr_buyStardust2,
                                             &spr_buyStardust3,    &spr_buyStardust4, &spr_closeButton};
    std::vector<std::vector<Card>> frames;
    for (int frame = 0; frame < 5; ++frame) {
        std::vector<Card>& cards = frames.emplace_back();
        for (const Draw& draw : session->app().draws()) {
            const auto* each = std::get_if<SpriteDraw>(&draw);
            if (!each || std::ranges::find(parts, each->sprite) == parts.end()) continue;
            const Vec2 at = each->placement.position;
            cards.emplace_back(each->sprite->name, each->frame, at.x, at.y, each->additive);
        }
        // Sorted, so that only what is drawn and where is compared, not the order of drawing.
        std::ranges::sort(cards);
        step();
    }
    ASSERT_EQ(count<MiniStorePack>(), 4);
    EXPECT_GE(frames.back().size(), 9U); // Four cards, their packs, and the cancel.
    // Each frame is compared with the last one. A pack that slid in, appeared late or changed its
    // picture would make an early frame differ.
    for (std::size_t frame = 0; frame < frames.size(); ++frame) EXPECT_EQ(frames[frame], frames.back()) << frame;
}

TEST_F(Packs, TheOfferUnderTheMiniStoreTakesATapWhereItShowsAndNowhereElse) {
    // The offer reaches under the store's right edge, and further under the card that covers the store.
    struct Tap {
        double x;
        bool shown;
    };
    // At 655 the offer shows beside the card. At 645 the card hides it, so that tap only closes
    // the card; 640 is still under the store; and at 645 the offer now shows, because the card is
    // gone.
    const std::vector<Tap> cardThenStore[] = {{{655, true}}, {{645, false}, {640, false}, {645, true}}};
    for (const std::vector<Tap>& taps : cardThenStore) {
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

        for (const auto [x, shown] : taps) {
            const Vec2 point{x, 300};
            SCOPED_TRACE(x);
            double cover = 0;
            for (const Sprite* window : {&spr_miniStoreWindow, &spr_purchaseAnimation}) {
                for (const SpriteDraw& draw : drawsOf(*window)) cover = std::max(cover, coverAt(draw, point));
            }
            // The offer's own area contains the point in each case, so only what is drawn above it
            // can decide whether the tap counts.
            ASSERT_TRUE(the<doubleScoreBox>().covers(point));
            // Checks the table against the pictures themselves: a point counts as shown when what
            // lies over it covers less than half.
            ASSERT_EQ(cover < 0.5, shown);
            tap(point);
            step(2);
            EXPECT_EQ(room(), shown ? "room_double" : "room_game");
            // 44 + 250 = 294 after the purchase. Taking the offer costs 50 and leaves 244; a tap
            // on a hidden part costs nothing.
            EXPECT_EQ(state().Stardust, shown ? 244 : 294);
        }
    }
}

TEST_F(Packs, AServiceThatCannotSellSaysWhyAndLeavesNoWaitScreen) {
    struct Case {
        PlatformType platform;
        StoreStatus status;
        bool owed;
        const char* message;
    };
    // Two kinds of refusal: those with a message, and those that stay silent, as while the store
    // is still connecting. The click is heard in all of them.
    for (const Case& each : {Case{PlatformType::android, StoreStatus::unavailable, false, "Store not available"},
                             {PlatformType::ios, StoreStatus::notInitialised, false, "Not initialized."},
                             {PlatformType::android, StoreStatus::ready, true, "Already purchased"},
                             {PlatformType::android, StoreStatus::connecting, false, ""},
                             {PlatformType::other, StoreStatus::unavailable, false, ""}}) {
        for (const bool mini : {false, true}) {
            SCOPED_TRACE(each.message);
            launchVeteran({}, {.platform = each.platform});
            device().status = each.status;
            mini ? goToMiniStoreByFailing() : goToCheckout();
            // Marks the pack as owed by hand, as if a payment for it had been taken and its grant
            // were still open.
            if (each.owed) game().purchaseMap->setOwed(packs[0], true);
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
    // Leaves the checkout while the device's dialog is still open. The payment is then made in the
    // menu, where the game must not grant it yet.
    open(room_menu);
    tapDialogBuy();
    step(10);
    EXPECT_EQ(state().Stardust, 0);

    goToCheckout<stardust1Button>();
    EXPECT_EQ(room(), "room_thankYou");
    // Frame 2 belongs to the third pack. The screen thanks for what was paid, not for the first
    // pack, whose checkout was just opened.
    EXPECT_EQ(drawsOf(spr_storeCashDetails).at(0).frame, 2);
    expectSettledAt(3000);
}

TEST_F(Packs, APaymentFromBeforeACrashComesInTheMiniStoreToo) {
    launchVeteran();
    payAndCrash<stardust2Button>();
    EXPECT_EQ(state().Stardust, 0);
    // Nothing is bought in this visit. Opening the mini store is enough to fetch the waiting 800.
    goToMiniStoreByFailing();
    EXPECT_TRUE(shows("800 Stardust added."));
    expectSettledAt(800);
}

TEST_F(Packs, TheCardStandsOverTheDimmedStoreUntilItClosesAndTheOfferBesideItStaysClear) {
    // How many dimming pictures are drawn over the first drawing of a sprite in the last frame.
    const auto dimsOver = [this](const Sprite& sprite) {
        const std::span<const Draw> draws = session->app().draws();
        const auto shows = [](const Sprite& wanted) {
            return [&wanted](const Draw& draw) {
                const auto* each = std::get_if<SpriteDraw>(&draw);
                return each && each->sprite == &wanted;
            };
        };
        const auto first = std::ranges::find_if(draws, shows(sprite));
        EXPECT_NE(first, draws.end()) << sprite.name << " is not drawn";
        // Counts from the sprite's first draw to the end of the frame, because only what is drawn
        // later can dim it. Both kinds of dimming picture are added up.
        return std::count_if(first, draws.end(), shows(spr_mapFadeDark)) +
               std::count_if(first, draws.end(), shows(spr_hourglassScreen));
    };
    for (const bool overTheTally : {false, true}) {
        SCOPED_TRACE(overTheTally ? "over the tally" : "over the failure");
        launchVeteran({{"stardust", 10}});
        if (overTheTally) {
            goToBattle();
            state().DawnTimer = 0;
            waitFor<okButton>();
            tap<okButton>();
            waitFor<lossGetMoreStardustButton>();
            follow<lossGetMoreStardustButton>();
        } else {
            goToMiniStoreByFailing();
        }
        waitFor<lossStardust2Button>();
        tap<lossStardust2Button>();
        tapDialogBuy();
        ASSERT_EQ(count<purchaseAnimation>(), 1);
        ASSERT_GT(count<hourglassScreen>(), 0); // The wait screen outlives the dialog by a few frames.

        // Over these frames the dimming passes from the wait screen to the card. The sum must stay
        // at 1: a 0 would flash the store bright for a frame, a 2 would darken it twice.
        for (int frame = 0; frame < 12; ++frame) {
            SCOPED_TRACE(frame);
            for (const Sprite* under : {&spr_miniStoreWindow, &spr_storePackButton, &spr_closeButton})
                EXPECT_EQ(dimsOver(*under), 1) << under->name;
            EXPECT_EQ(dimsOver(spr_purchaseAnimation), 0);
            // The offer stands beside the store, and neither dimming may be drawn over it.
            if (overTheTally) {
                EXPECT_EQ(dimsOver(spr_doubleScoreBox), 0);
            }
            step();
        }
        tap({400, 240});
        step();
        ASSERT_EQ(count<purchaseAnimation>(), 0);
        for (const Sprite* clear : {&spr_miniStoreWindow, &spr_storePackButton, &spr_closeButton})
            EXPECT_EQ(dimsOver(*clear), 0) << clear->name;
    }
}

TEST_F(Packs, TheCongratulationsBurstFlaresFromBehindTheCardAndLeavesItsWordsClear) {
    launchVeteran();
    goToMiniStoreByFailing();
    waitFor<lossStardust1Button>();
    tap<lossStardust1Button>();
    tapDialogBuy();
    ASSERT_TRUE(shows("250 Stardust added."));
    stepUntil([&] { return count<rainbowStar>() == 16; });
    step();
    expectDrawnBehind(spr_rainbowStar, spr_purchaseAnimation, 16 * 2); // each with its bright pass
}

TEST_F(Packs, APaymentThatAnOlderGameGrantedIsNotGrantedAgain) {
    // An older game kept the last receipt of each pack.
    struct Case {
        const char* waiting;
        int stardust;
    };
    // The profile already names receipt 1700000000-1. The same receipt still waiting at the device
    // is therefore an old payment and the balance stays at 250, while a different one is new and
    // makes 500.
    for (const Case each : {Case{"1700000000-1", 250}, {"1700000500-2", 500}}) {
        SCOPED_TRACE(each.waiting);
        launchVeteran({{"stardust", 250}});
        Ini profile(storage.files.at("config.ini"));
        profile.setText("receipts", "stardust1", "1700000000-1");
        writeByHand("config.ini", profile.serialised());
        writeByHand("device.ini", "[account]\npurchases = 2\n\n[unconsumed purchases]\nstardust1 = " +
                                      std::string(each.waiting) + "\n");
        expectSettledAt(each.stardust);
    }
}

TEST_F(Packs, AWaitingPaymentWhoseRecordIsDamagedIsGrantedExactlyOnce) {
    const std::string payment = "stardust1=1800000000-7\n";
    // Books of an older game, with no copy: only what one damaged byte hid is taken back.
    const std::pair<const char*, std::string> cases[] = {
        {"a damaged product", "[unconsumed purchases]\nstardusT1=1800000000-7\n"},
        {"a heading that took the line after it", "[unconsumed purchases]J" + payment},
        {"an empty receipt", "[unconsumed purchases]\nstardust1=\n"},
        {"a receipt of two words", "[unconsumed purchases]\nstardust1=1800000000 7\n"},
    };
    // The damaged line must still lead to the first pack. The books are copied aside unchanged
    // before anything is written over them, and the player is told where that copy is.
    for (const auto& [name, damaged] : cases) {
        SCOPED_TRACE(name);
        launchVeteran();
        writeByHand("device.ini", damaged);
        restart();
        EXPECT_TRUE(storage.files["device.ini.bak"] == damaged);
        EXPECT_THAT(dialogText(), HasSubstr("device.ini.bak"));
        session->answer(true);
        goToCheckout();
        EXPECT_EQ(saved("stardust"), 250);

        // Stopped before the device wrote a word: its books read as they did, and the payment is not granted again.
        writeByHand("device.ini", damaged);
        restart();
        session->answer(true);
        // The same books read a second time must not grant a second pack: the balance stays at
        // 250.
        expectSettledAt(250);
    }
}

TEST_F(Packs, AWaitingPaymentWhoseNameOrEqualsSignAByteChangedGrantsThePackPaidOnceAndSaysSo) {
    // Many changes of "stardust3" leave the name of a cheaper pack, or one byte from it.
    const Pack& paid = packs[2];
    launchVeteran();
    device().startPurchase(paid.id);
    device().answer(true);
    session->app().shutDown();
    // All files as they stand after one payment that the game has not heard of. Each change below
    // starts from this copy.
    const std::map<std::string, std::string> files = storage.files;
    const std::string& books = files.at("device.ini");
    // The search includes the line break before the name, so that it matches only at the start of
    // a line. Adding 1 steps over that break to the first letter.
    const std::size_t line = books.find("\n" + std::string(paid.id) + "=") + 1;
    std::vector<std::string> faults;
    // The end is included, so the equals sign is changed as well: nine letters and one sign, each
    // with 255 other values, make 2550 damaged books.
    for (std::size_t at = line; at <= line + std::string_view(paid.id).size(); ++at) {
        for (int byte = 0; byte < 256; ++byte) {
            if (static_cast<char>(byte) == books[at]) continue;
            storage.files = files;
            storage.files["device.ini"][at] = static_cast<char>(byte);
            const std::string damaged = storage.files["device.ini"];
            std::string fault;
            session->restart();
            // Calls the purchase functions directly and does not walk through the store, which
            // keeps thousands of launches short and shows exactly which pack comes back.
            restorePurchases(game());
            const Pack* granted = takeGrantedPack(game());
            step();
            // Compares addresses: the pack granted must be the very entry of packs that was paid,
            // not a cheaper one whose name is a byte away.
            if (granted != &paid) fault = granted ? std::string("granted ") + granted->id : "granted nothing";
            else if (storage.files["device.ini.bak"] != damaged) fault = "not copied aside";
            else if (dialogText().find("device.ini.bak") == std::string::npos) fault = "not told";
            // A second launch on the files that the first one left behind. The payment must not
            // come again, and the profile must hold the 3000.
            session->restart();
            restorePurchases(game());
            if (fault.empty() && takeGrantedPack(game())) fault = "granted twice";
            if (fault.empty() && saved("stardust") != paid.stardust) fault = "saved another sum";
            if (!fault.empty())
                faults.push_back("byte " + std::to_string(at - line) + " as " + std::to_string(byte) + ": " + fault);
        }
    }
    // The failures are collected and shown together, so that one run names each byte that breaks
    // the rule.
    EXPECT_THAT(faults, testing::IsEmpty()) << faults.size() << " changes";
}

TEST_F(Packs, TwoPaymentsThatADamagePutsUnderOneNameAreBothGranted) {
    launchVeteran();
    for (const Pack& pack : {packs[0], packs[2]}) {
        device().startPurchase(pack.id);
        device().answer(true);
    }
    session->app().shutDown();
    std::string& books = storage.files["device.ini"];
    // Now two lines carry the name stardust1, one of them paid as the third pack. Reading them as
    // one would lose a payment.
    books.replace(books.find("stardust3="), 9, "stardust1");
    restart();
    restorePurchases(game());
    // Takes packs until none is left, because several grants can wait at once: 250 + 3000 = 3250.
    while (takeGrantedPack(game())) {
    }
    expectSettledAt(3250);
}

TEST_F(Packs, PurchasesInTheSameSecondOnBooksThatWereLostAreBothGranted) {
    launchVeteran();
    for (int purchase = 0; purchase < 2; ++purchase) {
        // The clock starts again at the same time, and the device's books are gone.
        session.reset();
        // The new books start counting from the beginning at the same second, so nothing but the
        // loss of the old ones tells the second payment from the first. It must still be granted.
        storage.files.erase("device.ini");
        launch();
        goToCheckout();
        tap<buyButton>();
        tapDialogBuy();
        EXPECT_EQ(saved("stardust"), (purchase + 1) * 250) << purchase;
    }
    expectSettledAt(500);
}

TEST_F(Packs, ADamagedPaymentOfBooksWhoseReceiptsNameNoPackGrantsNoLessThanWasPaid) {
    // Older books kept a payment of 3000 so: "stardust3=1800000000-3".
    const std::pair<const char*, int> cases[] = {
        {"stardust0=1800000000-3", 7000}, // It may have been any pack.
        {"stardust3 1800000000-3", 3000},
        {"stardust3\x1D"
         "1800000000-3",
         3000},
        {"stardusT3=1800000000-3", 3000},
    };
    for (const auto& [line, granted] : cases) {
        SCOPED_TRACE(line);
        launchVeteran();
        const std::string damaged = "[account]\npurchases=3\n\n[unconsumed purchases]\n" + std::string(line) + "\n";
        writeByHand("device.ini", damaged);
        restart();
        EXPECT_EQ(storage.files["device.ini.bak"], damaged);
        EXPECT_THAT(dialogText(), HasSubstr("device.ini.bak"));
        session->answer(true);
        expectSettledAt(granted);
    }
}

/// Takes so many writes and no more, like a machine that loses its power.
struct FailingStorage final : PassingStorage {
    using PassingStorage::PassingStorage;

    // Each write or copy uses up one of writesLeft. Once they are gone it reports Written::nothing
    // and the storage beneath is not touched.
    Written write(const std::string& name, const std::string& contents) override {
        return writesLeft-- > 0 ? PassingStorage::write(name, contents) : Written::nothing;
    }
    Written copy(const std::string& from, const std::string& to) override {
        return writesLeft-- > 0 ? PassingStorage::copy(from, to) : Written::nothing;
    }

    int writesLeft = 1000;
};

TEST_F(Packs, ACrashAfterAnyWriteOfAPurchaseGrantsItExactlyOnce) {
    FailingStorage disk(storage);
    // The payment, the grant, the consumption, each in a file and then in its copy.
    for (int writes = 1; writes <= 6; ++writes) {
        SCOPED_TRACE(writes);
        launchVeteran();
        // Replaces the session that launchVeteran() made with one that writes through the failing
        // disk to the same files.
        session.emplace(disk, Session::Options{});
        step(seconds(1));
        goToCheckout();
        tap<buyButton>();
        // Set only now, so that the writes on the way to the checkout are not counted.
        disk.writesLeft = writes;
        tapDialogBuy();
        EXPECT_EQ(saved("stardust"), writes <= 2 ? 0 : 250);
        disk.writesLeft = 1000;
        // The writes work again and the game starts anew. Whichever step was lost must be made up,
        // and none repeated.
        expectSettledAt(250);
    }
    // The session writes to disk, which is a local variable, so it has to end before disk does.
    session.reset();
}

TEST_F(Packs, ADiskTooFullToRecordAPaymentTakesNoneAndSaysSo) {
    launchVeteran();
    goToCheckout();
    // Full before the payment is made: what cannot be recorded must not be charged, and the player
    // stays at the checkout.
    storage.full = true;
    tap<buyButton>();
    tapDialogBuy();
    EXPECT_EQ(dialogText(), "The purchase could not be recorded.#No money is charged.");
    session->answer(true);
    EXPECT_EQ(room(), "room_purchaseCash");
    EXPECT_EQ(state().Stardust, 0);
    storage.full = false;
    expectSettledAt(0);
}

TEST_F(Packs, AFullDiskNeitherLosesNorRepeatsAPack) {
    for (const bool spaceIsFreedInTime : {false, true}) {
        SCOPED_TRACE(spaceIsFreedInTime);
        launchVeteran();
        payAndCrash();
        storage.full = true;
        // Opening the checkout fetches the waiting payment. The grant reaches the memory, its save
        // fails, and the player is told.
        goToCheckout();
        EXPECT_THAT(dialogText(), HasSubstr("could not be saved"));
        session->answer(true);

        // Until the grant is on disk, a second payment would take the first one's place.
        follow<backButton, stardust1Button, buyButton>();
        EXPECT_EQ(dialogText(), "Already purchased");
        EXPECT_EQ(state().Stardust, 250);
        session->answer(true);

        storage.full = false;
        // In one case the game gets to save the grant in the same run, by coming to the checkout
        // again; in the other the next restart finds the matter still open. Both must end at 250.
        if (spaceIsFreedInTime) {
            follow<backButton, stardust1Button>();
            EXPECT_EQ(saved("stardust"), 250);
        }
        expectSettledAt(250);
    }
}

/// The same purchases on the real disk, with real faults: a file that the disk fails to replace, a limit on the size
/// of files, a process killed half-way through a write.
class PacksOnDisk : public Packs {
protected:
    static constexpr Count before = 40;
    static constexpr Count perPack = packs[0].stardust;

    void SetUp() override {
        launchVeteran({{"stardust", before}});
        // Carries the profile made in memory over to the real folder, then starts a new session
        // there. From here on the files in the folder are the ones that count.
        ASSERT_EQ(disk.write("config.ini", storage.files.at("config.ini")), Written::whole);
        session.emplace(disk, Session::Options{});
        step(seconds(1));
    }

    // The list of blocked files belongs to the whole process, so a name left in it would fail the
    // writes of later tests.
    void TearDown() override { unblock(); }

    /// Until unblock(), the file cannot be replaced.
    void block(const std::string& name) {
        FailingCalls::unreplaceable.insert(name);
        // Proves that the block works by trying to write the file's own contents back. Were the
        // write to succeed, the file would still read the same.
        EXPECT_EQ(disk.write(name, disk.read(name).value_or("")), Written::nothing) << "nothing stops " << name;
    }
    static void unblock() { FailingCalls::unreplaceable.clear(); }

    // Reads the file afresh each time, so that the tests see what was really saved and not what
    // the game holds in memory.
    std::optional<double> onDisk(const char* file, const char* section, const char* key) {
        return Ini(disk.read(file).value_or("")).number(section, key);
    }
    // A profile without a readable number gives -1, which no expected balance can equal.
    double stardustOnDisk() { return onDisk("config.ini", "game", "stardust").value_or(-1); }
    /// What the device's record says was paid.
    double paidFor() { return onDisk("device.ini", "account", "purchases").value_or(0); }

    /// Says OK to the device's messages, such as the one about saves that fail.
    void dismissMessages() {
        while (device().dialog() && device().dialog()->product.empty()) session->answer(true);
    }

    template <class... Kinds> void followPastMessages() { ((dismissMessages(), follow<Kinds>()), ...); }

    /// To the first pack's checkout, by the thank-you screen of a payment that was still owed, if there is one.
    void toCheckout() {
        followPastMessages<storeButton, stardustButton, stardust1Button>();
        dismissMessages();
        if (room() == "room_thankYou") followPastMessages<backButton, stardust1Button>();
    }

    /// From the menu to the thank-you screen, if the purchase goes through, and back. True when it did.
    bool buyFirstPack() {
        toCheckout();
        tap<buyButton>();
        tapDialogBuy();
        step(5);
        // Read before the menu is opened, since the room is the only sign here that the purchase
        // went through.
        const bool thanked = room() == "room_thankYou";
        open(room_menu);
        step(5);
        return thanked;
    }

    /// Once the faults are gone and the game has been to the store, the disk holds the stardust of every payment
    /// that the device took, once; no payment waits, and the first pack can be bought again.
    void expectEachPaymentGrantedOnce() {
        unblock();
        restart();
        toCheckout();
        tap<buyButton>();
        EXPECT_THAT(dialogText(), HasSubstr("test purchase"));
        session->app().shutDown();
        // With 40 at the start and 250 a pack, two recorded payments must give 540. The game is
        // closed before this, so that everything it had to write is on the disk.
        EXPECT_EQ(stardustOnDisk(), before + perPack * paidFor()) << paidFor() << " paid";
        EXPECT_FALSE(paymentWaits());
    }

    /// Buys the first pack again and again, and says yes to whatever the device asks, until the process is killed.
    void buyForever() {
        constexpr int frameLimit = 20000;
        // Allows one attempt for each visit to the checkout, even a refused one. It is reset on
        // the way back in, so the loop keeps passing through the screen that restores payments.
        bool tried = false;
        while (session->framesPlayed() < frameLimit) {
            const std::string_view at = room();
            // Comes before the rooms are looked at, because an open dialog has to be answered
            // before the buttons beneath it can be used.
            if (device().dialog()) {
                session->answer(true);
            } else if (at == "room_purchaseCash" && !tried) {
                tap<buyButton>();
                tried = true;
            } else if (at == "room_purchaseCash" || at == "room_thankYou") {
                follow<backButton>(); // Coming back to the checkout restores what the device holds.
            } else if (at == "room_store2") {
                follow<stardust1Button>();
                tried = false;
            } else if (at == "room_store1") {
                follow<stardustButton>();
            } else if (at == "room_menu") {
                follow<storeButton>();
            } else {
                step();
            }
        }
        // Ends a run that was not stopped in time, so that the test fails and does not wait
        // forever.
        throw std::runtime_error("bought for long enough and was never killed");
    }

    ScratchFolder folder;
    // Built from folder.path, so it has to be declared after folder: members are made in the order
    // of their declaration.
    DiskStorage disk{folder.path};
    DamageLog damage;
};

TEST_F(PacksOnDisk, AProfileAndThenADeviceRecordThatCannotBeSavedGrantNoPaymentTwice) {
    block("config.ini");
    EXPECT_TRUE(buyFirstPack());
    // The profile is still blocked at the close, so the grant is lost with the process and only
    // the device's record knows of the payment.
    session->app().shutDown();
    unblock();

    restart();
    block("device.ini");
    // The payment itself cannot be written this time, so it must be refused, while the first one
    // stays owed or granted.
    EXPECT_FALSE(buyFirstPack()) << "the device cannot record the payment";
    session->app().shutDown();
    expectEachPaymentGrantedOnce();
}

TEST_F(PacksOnDisk, KillsRightAfterPaymentsThatTheDeviceCannotSaveAgainGrantNoPaymentTwice) {
    for (int round = 0; round < 5; ++round) {
        toCheckout();
        tap<buyButton>();
        device().answer(true);
        (void)device().flush(); // As the next frame would, before the game hears of the payment.
        // Blocked only after the flush, so that a payment can be on the disk while the note that
        // it was consumed cannot get there. The block stays until expectEachPaymentGrantedOnce()
        // lifts it.
        block("device.ini");
        step(5);
        restart();
    }
    expectEachPaymentGrantedOnce();
}

TEST_F(PacksOnDisk, ADiskTooFullToRecordAPaymentTakesNoneAndAPaymentRecordedArrives) {
    const rlim_t profileSize = disk.read("config.ini")->size();
    struct Case {
        rlim_t room;
        bool recorded;
    };
    // With no room at all, not even the payment can be recorded. With half the profile's size the
    // device's short record fits and the profile does not, so the payment counts and its grant has
    // to wait.
    for (const Case each : {Case{0, false}, {profileSize / 2, true}}) {
        SCOPED_TRACE(each.room);
        const double paidBefore = paidFor();
        const pid_t child = inChild([&] {
            // A write beyond the size limit normally ends the process with this signal. Ignored,
            // the write fails with an error, as it would on a full disk. Both the limit and the
            // signal setting stay within the child.
            std::signal(SIGXFSZ, SIG_IGN);
            limitFilesTo(each.room);
            const bool thanked = buyFirstPack();
            session->app().shutDown();
            return thanked;
        });
        const int status = statusOf(child);
        // 0 and 1 are the child's two answers, thanked or not. Anything else means that it broke
        // down on the way.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 2) << status;
        EXPECT_EQ(WEXITSTATUS(status) == 0, each.recorded) << "thanked for";
        EXPECT_EQ(paidFor(), paidBefore + (each.recorded ? 1 : 0));
        expectEachPaymentGrantedOnce();
        restart();
    }
}

TEST_F(PacksOnDisk, AGrantThatCouldNotBeSavedIsSavedAtTheCloseOnceThereIsRoom) {
    block("config.ini");
    EXPECT_TRUE(buyFirstPack());
    // Unblocked before the close, unlike in the first of these tests, so the save made while
    // closing can succeed: 40 + 250 are on the disk without another launch.
    unblock();
    session->app().shutDown();
    EXPECT_EQ(stardustOnDisk(), before + perPack);
    expectEachPaymentGrantedOnce();
}

TEST_F(PacksOnDisk, APaymentThatReachedTheDiskIsPaidThoughItsFolderCannotBeSynced) {
    FailingCalls::folderSync = true;
    const bool thanked = buyFirstPack();
    // unblock() does not clear this flag, so it is put back here, before the checks, which need a
    // disk without faults.
    FailingCalls::folderSync = false;
    EXPECT_TRUE(thanked) << "refused, and then granted at the next launch";
    EXPECT_EQ(paidFor(), 1);
    session->app().shutDown();
    expectEachPaymentGrantedOnce();
}

TEST_F(PacksOnDisk, APackOwedThatTheDeviceNoLongerHoldsCanBeBoughtAgain) {
    block("config.ini");
    EXPECT_TRUE(buyFirstPack());
    restart();
    // A new record read from the disk shows that the pack is still marked as owed, which by itself
    // would refuse another purchase.
    EXPECT_TRUE(PurchaseRecord(disk, damage).owed(packs[0]));
    // With the device's books gone nobody can deliver the owed payment any more. The mark must
    // then give way, or the pack could not be bought again.
    std::filesystem::remove(folder.path / "device.ini");
    unblock();

    restart();
    EXPECT_TRUE(buyFirstPack());
    expectEachPaymentGrantedOnce();
}

/// The real disk on a bad day, for a child process to buy on. Now and then a write fails for real. The write of the
/// number given, or the first after it to get so far, stops once its new file is written, before it is synced, tells
/// the parent, and waits to be killed.
class Hazards final : public PassingStorage {
public:
    Hazards(const std::filesystem::path& folder, std::uint64_t seed, int stopAt, int parent)
        : PassingStorage(disk), folder(folder), random(seed), stopAt(stopAt), parent(parent) {}

    Written write(const std::string& name, const std::string& contents) override {
        // Kept in a member because the sync hook runs later, inside the disk's write, and needs
        // the name then.
        writing = name;
        if (++writes == stopAt) {
            FailingCalls::atFileSync = [this] {
                // Sends the file's name to the parent and then waits without end, so the kill
                // arrives between the writing of the new file and its sync.
                if (::write(parent, writing.data(), writing.size()) == static_cast<ssize_t>(writing.size())) {
                    for (;;) ::pause();
                }
            };
        }
        // 0 makes the replacing of the file fail, 1 cuts the write short, and any other value lets
        // it through. Each fault is lifted again before returning, so that it strikes this one
        // write only.
        switch (random.whole(0, 3)) {
        case 0: {
            FailingCalls::unreplaceable.insert(name);
            const Written written = disk.write(name, contents);
            FailingCalls::unreplaceable.clear();
            return written;
        }
        case 1: {
            // A limit below the size of the contents, so that the write cannot be finished.
            limitFilesTo(random.index(contents.size()));
            const Written written = disk.write(name, contents);
            limitFilesTo(RLIM_INFINITY);
            return written;
        }
        default: return disk.write(name, contents);
        }
    }

private:
    std::filesystem::path folder;
    // Built from the member folder, so it has to stay below it.
    DiskStorage disk{folder};
    Random random;
    int writes = 0;
    std::string writing;
    int stopAt;
    int parent;
};

TEST_F(PacksOnDisk, KillsAtRandomWritesWhileBuyingOnAFailingDiskLoseNoPaymentAndRepeatNone) {
    constexpr int rounds = 300;
    // A fixed seed, and the round's number as the seed in each child, so the same faults are drawn
    // in each run of the test.
    Random random(5);
    std::map<std::string, int> killsWhileWriting;
    for (int round = 0; round < rounds; ++round) {
        std::array<int, 2> pipe{};
        ASSERT_EQ(::pipe(pipe.data()), 0);
        const int stopAt = random.whole(1, 16); // Each save writes a file and then its copy.
        const pid_t child = inChild([&] {
            ::close(pipe[0]);
            std::signal(SIGXFSZ, SIG_IGN);
            const FolderLock lock(folder.path);
            Hazards hazards(folder.path, round, stopAt, pipe[1]);
            // Each round starts a minute after the one before, so the clock moves on between the
            // launches as it would for a player.
            session.emplace(hazards, Session::Options{.seed = static_cast<std::uint64_t>(round),
                                                      .now = 1'800'000'000.0 + round * 60.0});
            step(seconds(1));
            buyForever();
            return false;
        });
        ::close(pipe[1]);
        std::array<char, 32> file{};
        // Waits until the child names the file it is writing. The parent has closed its own
        // writing end, so if the child ends without a word this returns 0 and does not wait
        // forever.
        const ssize_t named = ::read(pipe[0], file.data(), file.size());
        if (named > 0) {
            // A second copy of the game, started in the middle of the first one's write, is turned away untouched.
            const auto before = listing(folder.path);
            // The first copy stands still in the middle of its write while this runs, so any
            // change between the two listings must come from the second copy.
            const pid_t second = inChild([&] {
                const FolderLock lock(folder.path);
                session.emplace(disk, Session::Options{.seed = static_cast<std::uint64_t>(round)});
                buyForever();
                return false;
            });
            const int refused = statusOf(second);
            const auto after = listing(folder.path);
            ::kill(child, SIGKILL);
            ASSERT_EQ(after, before) << "round " << round << ": the second copy touched the folder";
            // The second copy must end by itself with status 2, before it gets to buy anything.
            EXPECT_TRUE(WIFEXITED(refused) && WEXITSTATUS(refused) == 2) << "round " << round << ": " << refused;
        }
        ::close(pipe[0]);
        const int status = statusOf(child);
        // The child must have died from the parent's kill. One that ended by itself has failed in
        // some other way, and the round would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round << ": " << status;
        const std::string killedIn(file.data(), static_cast<std::size_t>(std::max<ssize_t>(named, 0)));
        // Counts a file and its copy as one: config.ini.copy is cut to config.ini, and a name
        // without the ending stays whole.
        ++killsWhileWriting[killedIn.substr(0, killedIn.find(".copy"))];
    }
    using testing::Contains;
    using testing::Gt;
    using testing::Pair;
    // Guards the test itself: of 300 rounds more than 30 must have been killed in the profile and
    // more than 30 in the device's record, and at least one in iap_data.dat. Otherwise the kills
    // would have missed the steps that matter.
    EXPECT_THAT(killsWhileWriting,
                testing::AllOf(Contains(Pair("config.ini", Gt(rounds / 10))),
                               Contains(Pair("device.ini", Gt(rounds / 10))), Contains(Pair("iap_data.dat", Gt(0)))));
    // More than 30 payments must have gone through as well, since with few of them the last check
    // would say little.
    EXPECT_GT(paidFor(), rounds / 10);
    expectEachPaymentGrantedOnce();
}

} // namespace
} // namespace game
