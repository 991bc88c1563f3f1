#include "battle/outcome/doubling.h"

#include "battle/outcome/more_stardust.h"
#include "battle/reset.h"
#include "battle/targets/firework.h"
#include "ui/controls.h"

namespace game {
namespace {

constexpr int doublingPrice = 50;

bool canDouble(const Globals& state) { return state.Stardust >= doublingPrice; }

} // namespace

// The offer stands in front of the veil that the mini store lays over the tally, for it stays live beside it.
doubleScoreBox::doubleScoreBox() : Button(spr_doubleScoreBox, layer::offer) {
    frameSpeed = 0.2;
    clicks = false;
    opaque = true;
}

void doubleScoreBox::onCreate() {
    create<storeStardustDisplay>({760, 460}).depth = layer::offerControl;
    if (canDouble(state())) sprite = &spr_doubleScoreBoxReady;
    else create<lossGetMoreStardustButton>(position.moved(0, 40), true);
}

void doubleScoreBox::onTap() {
    if (!canDouble(state())) return;
    state().Score *= 2;
    state().Stardust -= doublingPrice;
    game().goTo(room_double);
}

void doubleScoreBox::onDraw(Canvas& canvas) {
    Actor::onDraw(canvas);
    // Narrow enough to break the question into two even lines, not leave its last word alone.
    canvas.text("Double your final score?", position.moved(-75, -150), midLeft().wrapped(115, 30));
    canvas.text(std::to_string(doublingPrice), position.moved(-5, -55), midRight());
    canvas.sprite(spr_stardustImage, position.moved(20, -55));
}

void scoreDoubled::onCreate() {
    nextFirework.start(1);
    play(snd_trumpet);
}

void scoreDoubled::setOffFirework() {
    create<fireworkExplosion>({1.0 * random().whole(50, 750), 1.0 * random().whole(50, 430)});
    nextFirework.start(random().whole(3, 15));
}

void scoreDoubled::onTap() { finishBattle(game()); }

void scoreDoubled::onDraw(Canvas& canvas) {
    Actor::onDraw(canvas);
    canvas.text(std::to_string(state().Score), position.moved(0, 150), midLeft(font_largerBold));
}

} // namespace game
