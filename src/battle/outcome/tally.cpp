/*
 * Closes the night with a notice and then a tally. The tally settles the score as it opens,
 * reveals four lines by alarm or all at once on a release, and pays the stardust with the last.
 * The count linesShown governs what is drawn, whether a release skips ahead and when the end
 * comes.
 */
#include "battle/outcome/tally.h"

#include "battle/outcome/doubling.h"
#include "battle/outcome/veil.h"
#include "battle/reset.h"
#include "ui/controls.h"

namespace game {
namespace {

constexpr std::array<double, 4> lineHeights{-80, -50, -20, 50};
constexpr double timePerLine = seconds(0.75);

} // namespace

// Counts whole steps of 5000: a score of 12000 makes 2 steps and earns 5, 34999 makes 6 and earns
// 40, and 35000 leaves the table and earns 7 times 7, or 49.
Count stardustBonus(Count finalScore) {
    constexpr std::array<Count, 7> table{0, 1, 5, 10, 20, 30, 40};
    const Count steps = finalScore / 5000;
    return steps < std::ssize(table) ? table.at(steps) : 7 * steps;
}

void preGameOverBox::onCreate() {
    veilNight(*this, layer::veil);
    const Vec2 buttonPlace = position.moved(0, 45);
    attach<okButton>(buttonPlace, [this, buttonPlace] {
        create<gameOverBox>(buttonPlace);
        destroy();
    });
}

void preGameOverBox::onDraw(Canvas& canvas) {
    Actor::onDraw(canvas);
    canvas.text("Night has ended", position.moved(0, -45), centred());
}

void gameOverBox::onCreate() {
    veilNight(*this, layer::veil);
    attach<tallyWords>(position, *this);
    create<continueButton>(position.moved(50, 100));
    // Comes after the continue button is made, so that the lock covers it until finish() turns it
    // on.
    lockAll();
    // Added once, here; the words work the product out again only to show it. A combo score of 300
    // with 4 colours adds 1200.
    state().Score += state().ComboScore * comboColours();
    nextLine.start(timePerLine);
}

// The first call uses height 0 and leaves linesShown at 1. The fourth sets no further alarm and
// finishes.
void gameOverBox::revealLine() {
    const Vec2 line = position.moved(0, lineHeights.at(linesShown++));
    create<scoreTallyFlash>(line);
    if (linesShown < lineHeights.size()) return nextLine.start(timePerLine);
    create<scoreTallyRainbow>(line);
    finish();
}

void gameOverBox::onReleaseAnywhere() {
    if (linesShown == 0 || linesShown == lineHeights.size()) return;
    // A pending alarm would call revealLine() after the last line, where at() throws.
    nextLine.stop();
    destroyAll<scoreTallyFlash>();
    // Leaves one line to go, so revealLine() takes its usual last step and finish() runs once.
    linesShown = lineHeights.size() - 1;
    revealLine();
}

void gameOverBox::finish() {
    create<doubleScoreBox>({695, 311});
    setActive<continueButton>(true);

    GainedStardust = stardustBonus(state().Score);
    grow(state().Stardust, GainedStardust);
    if (GainedStardust > 0) burst.launch(position.moved(-135, 100), 2);
}

void gameOverBox::onDraw(Canvas& canvas) { Actor::onDraw(canvas); }

void gameOverBox::drawWords(Canvas& canvas) const {
    const Globals& night = state();
    canvas.text("Planet: " + night.Current.title(), position.moved(0, -120), centred(font_largerBold));

    const std::array lines{"Total Combos: " + std::to_string(night.Combos),
                           "Combo Types Multiplier: " + std::to_string(comboColours()) + "x",
                           "Total Combo Score: " + std::to_string(night.ComboScore * comboColours()),
                           "Final Score: " + std::to_string(night.Score)};
    for (std::size_t i = 0; i < linesShown; ++i) {
        const bool last = i + 1 == lines.size();
        canvas.text(lines[i], position.moved(0, lineHeights[i]), centred(last ? font_largerBold : font_standard));
    }
    // The gain is known only once finish() has run, so it waits for the last line.
    if (linesShown < lines.size()) return;
    canvas.text("+" + std::to_string(GainedStardust), position.moved(-130, 100), midRight(font_largerBold));
    canvas.sprite(spr_buyStardust1, position.moved(-85, 100), {.scale = {0.75, 0.75}});
}

void continueButton::onTap() { finishBattle(game()); }

} // namespace game
