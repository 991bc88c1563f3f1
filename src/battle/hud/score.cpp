/*
 * Shows the score with its objective and countdown, and settles whether the objective is met. tick
 * lowers ObjectiveTimer each second and opens the failure box when time runs out; onDraw notices
 * that Score has reached ObjectiveScore, sets ObjectiveBeaten and creates a successFlash, and it
 * also starts the warning beeps. The bar and its flash take their length from the same shared
 * state.
 */
#include "battle/hud/score.h"

#include "battle/hud/floating_score.h"
#include "battle/outcome/failure.h"
#include "battle/outcome/pause.h"
#include "ui/marks.h"

namespace game {
namespace {

constexpr int warningTime = 20;
constexpr int urgentTime = 10;

/// The filled length of the objective bar, which is 100 pixels long.
double barLength(const Globals& state) {
    // Keeps an objective of 0 out of the division below. A score of 250 out of 1000 gives 25, and
    // anything past the objective stays at 100.
    if (state.Score <= 1 || state.ObjectiveScore <= 0) return 0;
    return std::min(100.0, 100.0 * static_cast<double>(state.Score) / static_cast<double>(state.ObjectiveScore));
}

} // namespace

void score::onCreate() {
    attach<scoreShade>(position);
    countdown.repeat(seconds(1));
}

// The test comes before the count, so the display rests on 0 for one last second.
void score::tick() {
    Globals& night = state();
    // Compares the scores themselves, because ObjectiveBeaten is not set until the next draw and
    // points may have come in since the last one.
    if (night.ObjectiveTimer <= 0 && night.Score < night.ObjectiveScore && !night.GameOver) {
        setBattlePaused(*this, true);
        setActive<pause>(false);
        create<failureBox>(failureBox::place);
    }
    night.ObjectiveTimer = std::max(0, night.ObjectiveTimer - 1);
}

void score::beep() {
    const int left = state().ObjectiveTimer;
    if (state().ObjectiveBeaten || left > warningTime) return warning.stop();
    play(left > urgentTime ? snd_missionWarning1 : snd_missionWarning2, 9);
}

void score::onStep() { alertFrame += state().ObjectiveTimer > urgentTime ? 0.5 : 1; }

void score::onDestroy() {
    pausable::onDestroy(); // Its shade goes with it.
    destroyAll<objectiveScoreBar>();
}

void score::onDraw(Canvas& canvas) {
    Globals& night = state();
    // The flag lets this run once; without it every later draw would create another flash.
    if (!night.ObjectiveBeaten && night.Score >= night.ObjectiveScore) {
        night.ObjectiveBeaten = true;
        create<successFlash>(position.moved(100, -10));
        destroyAll<objectiveScoreBar>();
    }
    // PlayingSound keeps later draws from setting the alarm afresh.
    if (!PlayingSound && night.ObjectiveTimer <= warningTime && night.ObjectiveTimer > urgentTime) {
        PlayingSound = true;
        warning.repeat(seconds(1), 1);
    }

    std::string line = "SCORE: " + std::to_string(night.Score);
    if (!night.ObjectiveBeaten) {
        drawCountdown(canvas);
        line += " / " + std::to_string(night.ObjectiveScore);
    }
    canvas.text(std::move(line), position, topLeft().withOutline());
}

void score::drawCountdown(Canvas& canvas) const {
    const int left = state().ObjectiveTimer;
    canvas.text("Time Left: ", position.moved(0, -30), topLeft().withOutline());
    if (left > warningTime)
        return canvas.text(std::to_string(left), position.moved(110, -30), topCentre().withOutline());

    // From 20 down to 11 the number is orange; from 10 on it is red, in the larger type, with the
    // alert at 1.2 times its size.
    const bool urgent = left <= urgentTime;
    const double size = urgent ? 1.2 : 1;
    const TextStyle style =
        bottomCentre(urgent ? font_evenLargerBold : font_largerBold).coloured(urgent ? red : orange);
    canvas.text(std::to_string(left), position.moved(110, -10), style.withOutline());
    canvas.sprite(spr_alert, position.moved(150, -30), {.frame = alertFrame, .scale = {size, size}});
}

// Whether the beaten objective or the end of the score display removes the bar, its flash goes
// too.
void objectiveScoreBar::onDestroy() { destroyAll<scoreBarFlash>(); }

void objectiveScoreBar::onDraw(Canvas& canvas) {
    Actor::onDraw(canvas);
    if (const double length = barLength(state()); length > 0) {
        canvas.sprite(spr_objectiveScoreBar, position.moved(-50, -5), {.glow = bright(), .crop = Vec2{length, 9}});
    }
}

void scoreFlash::onStep() {
    // Has to come before the fade, which takes alpha below 1 at once, so the light is passed on in
    // a single step. A full flash is gone after 13 steps.
    if (alpha == 1) tell(&scoreBarFlash::light);
    alpha = std::max(0.0, alpha - 0.08);
}

void scoreBarFlash::onDraw(Canvas& canvas) {
    const double length = barLength(state());
    if (length <= 0) return;
    const Vec2 start = position.moved(-50, 0);
    canvas.sprite(spr_scoreBarFlashLeft, start, {.alpha = alpha});
    canvas.sprite(spr_scoreBarFlash, start, {.scale = {length, 1}, .alpha = alpha});
    canvas.sprite(spr_scoreBarFlashRight, start.moved(length - 1, 0), {.alpha = alpha});
}

// The flash and its marks stand under the score's words, which they would otherwise hide.
successFlash::successFlash() : pausable(spr_successFlash, layer::dialEffect) {
    frameSpeed = 0.3;
    brightPass = 0.5;
}

void successFlash::onStep() {
    // Holds in every step that finds the frame past 3, so several marks can pile up in one place.
    // The flash itself lives on undrawn, as it is what fades them.
    if (!atMost(frame, 3)) {
        Draw = false;
        create<bigCheckMark>(position.moved(0, -15)).depth = layer::dialEffect;
    }
    const bigCheckMark* oldest = first<bigCheckMark>();
    if (!oldest || !oldest->complete()) return;

    const double faded = oldest->alpha - 0.03;
    // All marks take the oldest one's alpha, so that the later ones vanish together with it.
    for (bigCheckMark& mark : all<bigCheckMark>()) mark.alpha = faded;
    if (atMost(faded, 0)) {
        destroyAll<bigCheckMark>();
        destroy();
    }
}

void successFlash::onDraw(Canvas& canvas) {
    if (Draw) pausable::onDraw(canvas);
}

} // namespace game
