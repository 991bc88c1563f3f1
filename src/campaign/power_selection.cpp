/*
 * Readies the coming battle: which powers are armed, whether the speed option is on, and when the
 * night may start. A tap on a power goes through arm(), which writes the shared Armed table that
 * the start button later reads, and tells the description box what to show. Stock is read here but
 * not reduced.
 */
#include "campaign/power_selection.h"

#include "ui/controls.h"
#include "ui/marks.h"

namespace game {
namespace {

constexpr double freeFrame = 1;
constexpr double armedFrame = 2;

} // namespace

void powerupDescriptionBox::onDraw(Canvas& canvas) {
    Actor::onDraw(canvas);
    // The name stands as a title over the prose that explains it.
    constexpr TextStyle entry = midLeft().wrapped(145, 20).titled(font_largerBold);
    if (Reason) canvas.text(infoOf(*Reason).description, position.moved(-65, -50), entry);
}

ChooseButton::ChooseButton(Power power) : Button(infoOf(power).chooseButton, layer::control), power(power) {
    frame = freeFrame;
    brightPass = 0.5;
    clicks = false;
}

void ChooseButton::highlight() {
    if (stock() > 0) create<tutorialHighlight>(position);
}

void ChooseButton::onTap() {
    if (frame == armedFrame) {
        arm(false);
        const int step = state().TutorialStep;
        // The lesson covers the steps after powerExplained up to and including armPower. Taking
        // back the last armed power then brings the highlights back.
        const bool beingTaught = step > tutorialStep::powerExplained && step <= tutorialStep::armPower;
        if (beingTaught && !state().anyArmed()) tell(&ChooseButton::highlight);
    } else if (stock() > 0) {
        arm(true);
        destroyAll<tutorialHighlight>();
    }
}

void ChooseButton::arm(bool armed) {
    state().Armed[power] = armed;
    frame = armed ? armedFrame : freeFrame;
    // Disarming empties the box, even when another power is still armed.
    tell(&powerupDescriptionBox::describe, armed ? std::optional(power) : std::nullopt);
    click();
}

void ChooseButton::onDraw(Canvas& canvas) {
    Button::onDraw(canvas);
    drawCount(canvas, stock(), face().moved(40, 13));
}

void maxSpeedButton::onCreate() { create<storeStardustDisplay>(position.moved(45, 175)); }

void maxSpeedButton::onTap() {
    // Switching on needs stardust, switching off does not.
    state().MaxSpeed = !state().MaxSpeed && state().Stardust > 0;
    profile().save(state().MaxSpeed);
}

void maxSpeedButton::onDraw(Canvas& canvas) {
    frame = state().MaxSpeed ? 1 : 0;
    canvas.sprite(*sprite, position, look());
}

void startButton::onTap() {
    const Globals& player = state();
    const bool couldArm = std::ranges::any_of(player.Powerups, [](Count stock) { return stock > 0; });
    // With nothing in stock the lesson's demand could not be met, so such a player may start
    // unarmed.
    if (player.TutorialStep == tutorialStep::armPower && couldArm && !player.anyArmed()) return;

    audio().fade(snd_BGMMenu, 0, seconds(0.5));
    if (player.BGM) audio().stop(*player.BGM);
    game().goTo(room_game);
}

} // namespace game
