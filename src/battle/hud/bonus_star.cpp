/*
 * Runs a slot that keeps one spare star colour and turns two taps into a star. A press and release
 * on the slot reaches onTap, where the battle's slot toggles priming; a later release elsewhere
 * goes through tryToPlace, which refuses the spot or hands the colour to placeStar.
 * BonusStarPrimed lives in the shared state, and setPrimed keeps the bonusArea in step with it.
 */
#include "battle/hud/bonus_star.h"

#include "battle/outcome/pause.h"
#include "battle/stars/sky.h"
#include "battle/stars/star_effects.h"
#include "ui/marks.h"

namespace game {

void BonusSlot::setPrimed(bool primed) {
    state().BonusStarPrimed = primed;
    if (primed) create<bonusArea>({0, 0});
    else destroyAll<bonusArea>();
    play(snd_tapStar, 5, 0.5);
}

void BonusSlot::onRelease() {
    // Pressed is cleared in onReleaseAnywhere, so this must run first for a tap to count.
    if (Pressed && BonusStar && !state().GamePaused && !state().GameOver) onTap();
}

void BonusSlot::onReleaseAnywhere() {
    Pressed = false;
    const Vec2 at = game().pointer();
    if (!state().BonusStarPrimed || state().GamePaused || !readyToPlace()) return;
    // The release that primes the slot may arrive here too; covers(at) keeps it from also placing
    // the star.
    if (!covers(at) && !anyCovers<pause>(at)) tryToPlace(at);
}

void BonusSlot::tryToPlace(Vec2 at) {
    const bool onStar = anyCovers<star>(at);
    const bool inSky = Rect{0, 0, screenWidth, skyBandBottom}.contains(at);
    if (onStar) refuse(at);
    if (!inSky) refuse(at);
    if (onStar || !inSky || !BonusStar) return;

    const StarColour colour = *BonusStar;
    // Emptied before placeStar, which may put a second star in; a reset afterwards would throw
    // that one away.
    BonusStar.reset();
    placeStar(at, colour);
    create<starExplosionFlash>(at, colour);
    setPrimed(false);
}

void BonusSlot::refuse(Vec2 at) const {
    create<bonusStarError>(at);
    play(snd_error, 5);
}

namespace {

Vec2 captionPlace(Vec2 slot) { return slot.moved(0, -50); }

} // namespace

std::optional<Rect> BonusSlot::caption() const {
    if (!BonusStar) return std::nullopt;
    return spr_bonusStarText.area().moved(captionPlace(position));
}

Rect BonusSlot::captionArea() const {
    const Rect plain = spr_bonusStarText.area();
    const Rect primed = spr_placeBonusStarText.area();
    return Rect{std::min(plain.left, primed.left), std::min(plain.top, primed.top), std::max(plain.right, primed.right),
                std::max(plain.bottom, primed.bottom)}
        .moved(captionPlace(position));
}

void BonusSlot::onDraw(Canvas& canvas) {
    const bool primed = state().BonusStarPrimed;
    frame = primed ? 1 : 0;
    if (!state().GamePaused) shimmer += 0.3;

    Actor::onDraw(canvas);
    if (!BonusStar) return;
    canvas.sprite(spr_bonusStar, position, {.frame = shimmer, .tint = infoOf(*BonusStar).bonusTint});
    canvas.sprite(primed ? spr_placeBonusStarText : spr_bonusStarText, captionPlace(position), {.frame = shimmer});
}

void bonusStar::refill() {
    if (!BonusStar) BonusStar = randomStarColour(random());
    // Cleared even when a star is still held, so with Double that star brings another after it.
    SecondTime = false;
}

void bonusStar::placeStar(Vec2 at, StarColour colour) {
    create<star>(at, colour);
    // With Double, the first placing finds SecondTime false, sets it and refills; the second finds
    // it true and leaves the slot empty until refill().
    if (Double && !std::exchange(SecondTime, true)) BonusStar = randomStarColour(random());
}

} // namespace game
