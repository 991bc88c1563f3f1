/*
 * Lets the player move between store rooms and draws the cards there. Choosing a power stores it
 * in the shared state before changing room, and going back reads the return room from that state.
 * A tab button sizes itself once, on creation, from the room then open, while the sparkles check
 * the room at each draw.
 */
#include "frontend/store/tabs.h"

#include "ui/marks.h"

namespace game {

void backButton::onTap() {
    Game& store = game();
    // PrevRoomToStore must be set on either tab, and PrevRoom in a room outside the store; the
    // purchase screens need neither.
    if (store.in(room_store1) || store.in(room_store2)) store.goTo(*state().PrevRoomToStore);
    else if (store.in(room_purchasePowerup)) store.goTo(room_store1);
    else if (store.in(room_purchaseCash)) store.goTo(room_store2);
    else store.goTo(*state().PrevRoom);
}

void backButton::onBack() {
    if (Active) onTap();
}

void header::onDraw(Canvas& canvas) {
    canvas.sprite(spr_storeOverlay, screenCentre, {.glow = bright(0.5)});
    Actor::onDraw(canvas);
}

void TabButton::onCreate() {
    if (game().in(tab)) scale = {1.5, 1.5};
    const Rect area = sprite->area();
    // The offset uses the final scale, so scale is set first. A left tab 100 wide with a centred
    // origin has area.right 50: it moves 50 left, or 75 when enlarged, and its right edge stays
    // put.
    const double inwards = side == Side::left ? area.right : -area.left;
    position += Vec2{static_cast<double>(side) * inwards * scale.x, -area.bottom * scale.y};
}

void stardustButton::onCreate() {
    // The base call moves the button, so the sparkles must take their position after it.
    TabButton::onCreate();
    create<stardustSparkles>(position);
}

stardustSparkles::stardustSparkles() : Actor(spr_stardustSparkles, layer::controlEffect) {
    frameSpeed = 0.1;
    brightPass = 0.5;
}

void stardustSparkles::onDraw(Canvas& canvas) {
    if (game().in(room_store1)) Actor::onDraw(canvas);
}

PowerOffer::PowerOffer(Power power) : Button(spr_storePowerButton, layer::control), power(power) {
    frame = indexOf(power) + 1;
    brightPass = 0.25;
}

void PowerOffer::recommend() {
    Active = true;
    create<tutorialHighlight>(position.moved(0, -10));
}

void PowerOffer::onTap() {
    state().PowerupToBuy = power;
    game().goTo(room_purchasePowerup);
}

void PowerOffer::onDraw(Canvas& canvas) {
    Button::onDraw(canvas);
    canvas.sprite(infoOf(power).icon, face() + iconOffset, {.frame = 1, .glow = bright(brightPass)});
    drawCount(canvas, state().Powerups[power], face().moved(37, -3), 1);
}

PackCard::PackCard(const Pack& pack, int depth, double glow) : Button(spr_storePackButton, depth), pack(pack) {
    frame = indexOf(pack);
    brightPass = glow;
}

void drawPackCard(Canvas& canvas, const Pack& pack, Vec2 at, double glow) {
    canvas.sprite(spr_storePackButton, at, {.frame = static_cast<double>(indexOf(pack)), .glow = glow});
    canvas.sprite(pack.picture, at + iconOffset, {.frame = 1, .glow = glow});
}

void PackCard::onDraw(Canvas& canvas) { drawPackCard(canvas, pack, face(), bright(brightPass)); }

} // namespace game
