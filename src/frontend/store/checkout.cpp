/*
 * Sells powers for stardust and packs through the device. One buy button serves both screens:
 * where a subtotalDisplay exists it buys that order, and elsewhere it starts the purchase of the
 * pack in CashToBuy. Powers are paid for and handed over within the tap, while a pack is delivered
 * later, through onDeviceAnswers. CashToBuy must point to a pack before a pack screen opens, as it
 * is followed without a check.
 */
#include "frontend/store/checkout.h"

#include "frontend/store/purchases.h"
#include "frontend/store/tabs.h"
#include "ui/marks.h"

namespace game {

void subtotalDisplay::addOne() {
    constexpr int largestOrder = 99;
    // Tests the price with one more added: with 100 stardust and a price of 30 the order stops at
    // 3, because 90 + 30 is over 100.
    if (Subtotal < largestOrder && SubtotalDust() + SinglePrice() <= state().Stardust) ++Subtotal;
}

void subtotalDisplay::onDraw(Canvas& canvas) {
    canvas.text("Purchase Quantity:", position.moved(0, -80), centred());
    canvas.text(std::to_string(Subtotal), position, centred(font_quantityStore));
    canvas.text("Price:", {580, position.y - 80}, centred());
    canvas.text(std::to_string(SubtotalDust()), {600, 310}, midRight(font_priceStore));
    canvas.sprite(spr_stardustImage, {620, 310});
}

void buyButton::onCreate() { restorePurchases(game()); }

void buyButton::onDeviceAnswers() {
    const Pack* pack = takeGrantedPack(game());
    if (!pack) return;
    state().CashToBuy = pack; // The thank-you screen shows it, and a late delivery need not be the pack on offer.
    state().PrevRoom = &room_store2;
    game().goTo(room_thankYou);
}

void buyButton::onTap() {
    if (const auto* order = first<subtotalDisplay>()) buyPowers(*order);
    else startPackPurchase(game(), *state().CashToBuy);
}

void buyButton::buyPowers(const subtotalDisplay& order) {
    Globals& player = state();
    // An order starts at one without a look at the balance, so even the smallest can cost too
    // much.
    if (player.Stardust < order.SubtotalDust()) {
        create<bonusStarError>(position);
        return;
    }
    player.Stardust -= order.SubtotalDust();
    grow(player.Powerups[player.PowerupToBuy], order.Subtotal);
    profile().save(player.Stardust);
    // The powers just added are saved here, apart from the stardust that paid for them.
    profile().saveStocks();

    // The button works under the lesson's box too, and the lesson's gift is spent either way.
    if (player.TutorialStep == tutorialStep::purchaseExplained || player.TutorialStep == tutorialStep::buyPower) {
        player.TutorialStep = tutorialStep::powerBought;
        profile().save(player.TutorialStep);
    }
    play(snd_getItem);
    game().goTo(room_store1);
}

void storeDetails::onDraw(Canvas& canvas) {
    Actor::onDraw(canvas);
    canvas.sprite(infoOf(state().PowerupToBuy).icon, position + iconOffset, {.frame = 1});
    // Drawn last, so that the trim lies over the panel and the icon.
    canvas.sprite(spr_storeOverlay, screenCentre, {.frame = 1, .glow = bright(0.25)});
}

void storeNumberOwned::onDraw(Canvas& canvas) {
    const Vec2 box = position.moved(95, 10);
    canvas.sprite(spr_powerupCountBox, box, {.scale = {1.5, 1.5}});
    // Written apart from its label, the count stays in its box however many figures it has.
    canvas.text("Number#Owned:", position, midLeft().wrapped(130, 20));
    writeCount(canvas, state().Powerups[state().PowerupToBuy], box, font_standard, font_standardSmaller);
}

void storeCashDetails::onDraw(Canvas& canvas) {
    Actor::onDraw(canvas);
    canvas.text(state().CashToBuy->price, {648, 320}, midRight(font_largerBold));
    canvas.sprite(spr_storeOverlay, screenCentre, {.frame = 3, .glow = bright(0.25)});
}

void thankYouPack::onCreate() {
    // After a delivery CashToBuy is the pack that was granted, set before the change of room.
    frame = indexOf(*state().CashToBuy);
    burst.launch(position.moved(0, -30), 2);
}

void thankYouPack::onDraw(Canvas& canvas) {
    Actor::onDraw(canvas);
    // Moves on by a quarter at each draw, so a picture of the twinkle lasts four draws.
    twinkle += 0.25;
    canvas.sprite(spr_stardustSparkles, position.moved(0, -40), {.frame = twinkle, .glow = bright(0.5)});
    canvas.sprite(spr_storeOverlay, screenCentre, {.frame = 2, .glow = bright(0.25)});
}

void thankYouText::onDraw(Canvas& canvas) {
    canvas.text("Thank you for your purchase!", position, centred(font_hugeStore));
}

} // namespace game
