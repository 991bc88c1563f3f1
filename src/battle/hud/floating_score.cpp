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

Rect figuresBox(const std::string& figures, Vec2 at, const TextStyle& style) {
    constexpr double figureWidth = 0.579; // Of the type's size.
    constexpr double lineHeight = 1.157;
    const double pixels = style.font->pixels;
    const double width = figureWidth * pixels * static_cast<double>(figures.size());
    const double height = lineHeight * pixels;
    const double left = at.x - (style.align == Align::centre ? width / 2 : style.align == Align::right ? width : 0);
    const double top = at.y - (style.anchor == Anchor::middle   ? height / 2
                               : style.anchor == Anchor::bottom ? height
                                                                : 0);
    return {left, top, left + width, top + height};
}

void FloatingScore::onDraw(Canvas& canvas) {
    const Colour colour = colours[age / framesPerColour % colours.size()];
    std::string figures = std::to_string(Score);
    const Vec2 at = writtenAt(figures);
    drawPlate(canvas, figuresBox(figures, at, style));
    canvas.text(std::move(figures), at, style.coloured(colour, alpha).withOutline());
}

/// Where the number stands whole on the screen, plate and all: one that rises by an edge is written in from it.
Vec2 FloatingScore::writtenAt(const std::string& figures) const {
    constexpr double margin = 4;
    const Rect figuresHere = figuresBox(figures, position, style);
    const double reach = plate->width + margin;
    const double left = figuresHere.left - reach;
    const double right = figuresHere.right + reach;
    return position.moved(left < 0 ? -left : std::min(0.0, screenWidth - right), 0);
}

void FloatingScore::drawPlate(Canvas& canvas, const Rect& figures) const {
    const double cap = plate->width;
    const double middle = (figures.top + figures.bottom) / 2;
    canvas.sprite(*plate, {figures.left - cap, middle}, {.frame = 0, .alpha = alpha});
    canvas.sprite(*plate, {figures.left, middle}, {.frame = 1, .scale = {figures.width() / cap, 1}, .alpha = alpha});
    canvas.sprite(*plate, {figures.right, middle}, {.frame = 2, .alpha = alpha});
}

miniscore::miniscore(int points, bool combo)
    : FloatingScore(points, midLeft(combo ? font_miniscoreCombo : font_miniscore), emberColours, seconds(0.5),
                    combo ? spr_miniscoreComboPlate : spr_miniscorePlate) {}

miniscoreMoon::miniscoreMoon(int points)
    : FloatingScore(points, centred(font_hugeStore), moonColours, seconds(3), spr_miniscoreMoonPlate) {
    velocity.y = -1.6;
}

} // namespace game
