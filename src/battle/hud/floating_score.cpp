#include "battle/hud/floating_score.h"

#include "battle/hud/bonus_star.h"
#include "battle/hud/score.h"

namespace game {
namespace {

constexpr Colour yellow = rgb(255, 255, 0);
constexpr std::array emberColours{yellow, orange};
constexpr std::array moonColours{yellow, rgb(0, 0, 255), red, orange, rgb(0, 128, 0)};
constexpr int framesPerColour = 6;
constexpr double clearance = 1; ///< Between two plates that stand apart.
constexpr int framesBetweenSearches = 20;

/// The places a number may stand aside to, nearest first. Up costs least, as the numbers rise anyway, and down most,
/// toward the dials.
const std::vector<Vec2>& detours() {
    static const std::vector<Vec2> all = [] {
        std::vector<Vec2> made;
        for (int dy = -160; dy <= 24; dy += 3) {
            for (int dx = -120; dx <= 120; dx += 6) made.push_back({1.0 * dx, 1.0 * dy});
        }
        std::ranges::stable_sort(made, {}, [](Vec2 by) { return by.x * by.x + by.y * by.y * (by.y > 0 ? 4 : 1); });
        return made;
    }();
    return all;
}

Rect grown(const Rect& box, double by) { return {box.left - by, box.top - by, box.right + by, box.bottom + by}; }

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
    standApart();
}

// The older numbers keep their places, so that none jumps for a newer one; drift as they rise only nudges them.
void FloatingScore::standApart() {
    if (standsApart == StandsApart::no) return;
    std::vector<Rect> taken;
    for (const FloatingScore& older : all<FloatingScore>()) {
        if (&older == this) break;
        if (older.standsApart == StandsApart::yes) taken.push_back(grown(older.drawnBox(), clearance));
    }
    for (const BonusSlot& slot : all<BonusSlot>()) {
        if (const std::optional<Rect> caption = slot.caption()) taken.push_back(*caption);
    }
    // Places side by side are mostly blocked by the same number, so that one is asked first.
    std::size_t blocker = 0;
    const auto clear = [&taken, &blocker](const Rect& box) {
        if (blocker < taken.size() && box.overlaps(taken[blocker])) return false;
        const auto found = std::ranges::find_if(taken, [&box](const Rect& other) { return box.overlaps(other); });
        if (found == taken.end()) return true;
        blocker = static_cast<std::size_t>(found - taken.begin());
        return false;
    };
    if (clear(drawnBox()) || --patience > 0) return;

    const Rect start = plateBox(position);
    const double leftmost = std::min(0.0, start.left);
    const double rightmost = std::max(1.0 * screenWidth, start.right);
    const double highest = std::min(0.0, start.top);
    for (const Vec2 by : detours()) {
        const Rect box = plateBox(onScreen(position + shift + by));
        if (box.left >= leftmost && box.right <= rightmost && box.top >= highest && clear(box)) {
            shift = shift + by;
            return;
        }
    }
    patience = framesBetweenSearches; // Nowhere is clear: a crowd this thick thins within a few frames.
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
    const Vec2 at = drawnAt();
    drawPlate(canvas, figuresBox(figures, at, style));
    canvas.text(std::move(figures), at, style.coloured(colour, alpha).withOutline());
}

/// Where a number drawn at a point stands whole on the screen, plate and all: one that rises by an edge is written
/// in from it.
Vec2 FloatingScore::onScreen(Vec2 at) const {
    constexpr double margin = 4;
    const Rect box = plateBox(at);
    const double left = box.left - margin;
    const double right = box.right + margin;
    return at.moved(left < 0 ? -left : std::min(0.0, screenWidth - right), 0);
}

Rect FloatingScore::plateExtent(int points, const TextStyle& style, const Sprite& plate) {
    const Rect figures = figuresBox(std::to_string(points), {0, 0}, style);
    const double middle = (figures.top + figures.bottom) / 2;
    return {figures.left - plate.width, middle - plate.origin.y, figures.right + plate.width,
            middle - plate.origin.y + plate.height};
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
                    combo ? spr_miniscoreComboPlate : spr_miniscorePlate, StandsApart::yes) {
    if (combo) depth = layer::comboScore;
}

miniscoreMoon::miniscoreMoon(int points)
    : FloatingScore(points, centred(font_hugeStore), moonColours, seconds(3), spr_miniscoreMoonPlate, StandsApart::no) {
    velocity.y = -1.6;
}

} // namespace game
