#include "frontend/store/mini_store.h"

#include "battle/outcome/veil.h"
#include "frontend/store/purchases.h"

namespace game {
namespace {

void setControlsActive(const Actor& by, bool active) { by.setActive<MiniStorePack, miniStoreCancelButton>(active); }

} // namespace

void miniStoreWindow::onCreate() {
    veilBefore = veilNight(*this, layer::miniStoreVeil);
    controls.start(3);
}

void miniStoreWindow::addControls() {
    attach<lossStardust1Button>(position.moved(-125, -140));
    attach<lossStardust2Button>(position.moved(125, -140));
    attach<lossStardust3Button>(position.moved(-125, 60));
    attach<lossStardust4Button>(position.moved(125, 60));
    attach<miniStoreCancelButton>(position.moved(0, 195));
    restorePurchases(game());
}

void miniStoreWindow::onDeviceAnswers() {
    if (controls.running() || any<purchaseAnimation>()) return;
    if (const Pack* pack = takeGrantedPack(game())) create<purchaseAnimation>(position, *pack);
}

void miniStoreWindow::close() {
    destroy();
    if (veilBefore) veilNight(*this, *veilBefore);
    else liftVeil(*this);
    whenClosed();
}

void MiniStorePack::onTap() {
    if (startPackPurchase(game(), pack)) create<hourglassScreen>(screenCentre);
}

void hourglassScreen::onStep() {
    if (device().pausedBySystem()) lifetime.start(5);
}

void purchaseAnimation::onCreate() {
    burst.launch(position, 2);
    setControlsActive(*this, false);
    play(snd_getItem);
}

void purchaseAnimation::close() {
    destroy();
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
