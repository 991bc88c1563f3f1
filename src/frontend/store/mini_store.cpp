#include "frontend/store/mini_store.h"

#include "battle/outcome/veil.h"
#include "frontend/store/purchases.h"

namespace game {
namespace {

void setControlsActive(const Actor& by, bool active) { by.setActive<MiniStorePack, miniStoreCancelButton>(active); }

/// Where the four packs and the cancel stand, from the window.
constexpr std::array<Vec2, packs.size()> packPlaces{{{-125, -140}, {125, -140}, {-125, 60}, {125, 60}}};
constexpr Vec2 cancelPlace{0, 195};

} // namespace

void miniStoreWindow::onCreate() {
    veilBefore = veilNight(*this, layer::miniStoreVeil);
    controls.start(3);
}

void miniStoreWindow::addControls() {
    attach<lossStardust1Button>(position + packPlaces[0]);
    attach<lossStardust2Button>(position + packPlaces[1]);
    attach<lossStardust3Button>(position + packPlaces[2]);
    attach<lossStardust4Button>(position + packPlaces[3]);
    attach<miniStoreCancelButton>(position + cancelPlace);
    restorePurchases(game());
}

void miniStoreWindow::onDeviceAnswers() {
    if (controls.running() || any<purchaseAnimation>()) return;
    if (const Pack* pack = takeGrantedPack(game())) create<purchaseAnimation>(position, *pack);
}

void miniStoreWindow::onDraw(Canvas& canvas) {
    Actor::onDraw(canvas);
    if (!controls.running()) return;
    // Until its controls come, the window shows them where they will stand, so that nothing pops in.
    for (std::size_t i = 0; i < packs.size(); ++i)
        drawPackCard(canvas, packs.at(i), position + packPlaces.at(i), bright(MiniStorePack::glow));
    canvas.sprite(spr_closeButton, position + cancelPlace);
}

void miniStoreWindow::close() {
    destroy();
    restoreVeil(*this, veilBefore);
    whenClosed();
}

void miniStoreWindow::sinkUnderCard(bool sunk) {
    depth = sunk ? layer::miniStoreUnderCard : layer::miniStore;
    const int controlDepth = sunk ? layer::miniStoreControlUnderCard : layer::miniStoreControl;
    for (MiniStorePack& pack : all<MiniStorePack>()) pack.depth = controlDepth;
    for (miniStoreCancelButton& cancel : all<miniStoreCancelButton>()) cancel.depth = controlDepth;
}

void MiniStorePack::onTap() {
    if (startPackPurchase(game(), pack)) create<hourglassScreen>(screenCentre);
}

void hourglassScreen::onStep() {
    if (device().pausedBySystem()) lifetime.start(5);
}

void hourglassScreen::onDraw(Canvas& canvas) {
    // A card covers the panel, and the veil that it lays dims in place of this one's shade, which would darken the
    // store twice and then let it go.
    if (!any<purchaseAnimation>()) Actor::onDraw(canvas);
}

void purchaseAnimation::onCreate() {
    // The card stands over the dimmed store; the offer beside it stays live, and clear.
    veilBefore = veilNight(*this, layer::cardVeil);
    tell(&miniStoreWindow::sinkUnderCard, true);
    burst.launch(position, 2);
    setControlsActive(*this, false);
    play(snd_getItem);
}

void purchaseAnimation::close() {
    destroy();
    restoreVeil(*this, veilBefore);
    tell(&miniStoreWindow::sinkUnderCard, false);
    destroyAll<rainbowStar>();
    setControlsActive(*this, true);
}

void purchaseAnimation::onDraw(Canvas& canvas) {
    Actor::onDraw(canvas);
    canvas.sprite(pack.picture, position, {.frame = frame, .scale = {2, 2}, .glow = bright(0.2)});
    canvas.text("CONGRATULATIONS!", position.moved(0, -140), topCentre(font_largerBold));
    canvas.text(pack.title() + " added.", position.moved(0, 100), topCentre(font_largerBold));
}

} // namespace game
