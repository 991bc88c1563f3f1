#include "battle/hud/floating_score.h"

#include "battle/hud/score.h"

namespace game {
namespace {

constexpr Colour yellow = rgb(255, 255, 0);
constexpr std::array emberColours{yellow, orange};
constexpr std::array moonColours{yellow, rgb(0, 0, 255), red, orange, rgb(0, 128, 0)};
constexpr int framesPerColour = 6;

} // namespace

void pay(const Actor& scorer, const Payout& payout) {
    Globals& state = scorer.state();
    state.Score += payout.points;
    state.DawnTimer += payout.weight * state.TimerModifier;
    if (payout.flash) scorer.tell(&scoreFlash::light);
    scorer.create<miniscore>(scorer.position.moved(0, -10), payout.points, payout.combo);
}

void FloatingScore::onStep() {
    if (++age >= steadyFrames) fadeAway(0.03);
}

void FloatingScore::onDraw(Canvas& canvas) {
    const Colour colour = colours[age / framesPerColour % colours.size()];
    canvas.text(std::to_string(Score), position, style.coloured(colour, alpha).withOutline());
}

miniscore::miniscore(int points, bool combo)
    : FloatingScore(points, midLeft(combo ? font_miniscoreCombo : font_miniscore), emberColours, seconds(0.5)) {}

miniscoreMoon::miniscoreMoon(int points) : FloatingScore(points, centred(font_hugeStore), moonColours, seconds(3)) {
    velocity.y = -1.6;
}

} // namespace game
