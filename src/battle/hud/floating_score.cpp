#include "battle/hud/floating_score.h"

#include "battle/hud/bonus_star.h"
#include "battle/hud/score.h"

namespace game {
namespace {

constexpr Colour yellow = rgb(255, 255, 0);
constexpr std::array emberColours{yellow, orange};
constexpr std::array moonColours{yellow, rgb(0, 0, 255), red, orange, rgb(0, 128, 0)};
constexpr int framesPerColour = 6;
constexpr double fadeStep = 0.03;
constexpr double clearance = 1; ///< Between two plates.
constexpr double reach = 40;    ///< How far from where it was made a number may be drawn.
/// Each level lies behind the one before it, and all in front of the flashes.
constexpr int deepestLevel = layer::flash - layer::floatingScore - 1;
constexpr int everyLevel = 1000;  ///< Deeper than any number is drawn.
constexpr int overEvery = -1;     ///< The level of what is drawn over every number, however deep or shallow.
constexpr double readable = 0.25; ///< The share of a number's plate that the numbers drawn over it may hide.

/// The places a number may stand aside to on a grid, nearest first. Up costs least, as the numbers rise anyway, and
/// down most, toward the dials.
std::vector<Vec2> detours(int across, int down) {
    std::vector<Vec2> made;
    for (int dy = -40; dy <= 40; dy += down) {
        for (int dx = -40; dx <= 40; dx += across) {
            if (dx * dx + dy * dy <= reach * reach) made.push_back({1.0 * dx, 1.0 * dy});
        }
    }
    std::ranges::stable_sort(made, {}, [](Vec2 by) { return by.x * by.x + by.y * by.y * (by.y > 0 ? 4 : 1); });
    return made;
}

const std::vector<Vec2>& clearDetours() {
    static const std::vector<Vec2> all = detours(5, 4);
    return all;
}

/// Under other numbers, where little of a number may be hidden, one of fewer places does.
const std::vector<Vec2>& hiddenDetours() {
    static const std::vector<Vec2> all = detours(10, 8);
    return all;
}

Rect grown(const Rect& box, double by) { return {box.left - by, box.top - by, box.right + by, box.bottom + by}; }

Rect hull(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

} // namespace

void pay(const Actor& scorer, const Payout& payout) {
    Globals& state = scorer.state();
    state.Score += payout.points;
    state.DawnTimer += payout.weight * state.TimerModifier;
    if (payout.flash) scorer.tell(&scoreFlash::light);
    scorer.create<miniscore>(scorer.position.moved(0, -10), payout.points, payout.combo);
}

void FloatingScore::onStep() {
    if (++age >= steadyFrames) fadeAway(fadeStep);
}

int FloatingScore::framesLeft() const {
    const int fading = static_cast<int>(std::ceil(alpha / fadeStep)) + 1;
    return std::max(0, steadyFrames - age) + fading;
}

// Every number goes straight up at its own speed, so that the other one is seen to slide along a line, and the
// ground it covers is the box around where it starts and where it ends.
Rect FloatingScore::pathSeen(const Rect& box, double speed, int frames) const {
    return hull(box, box.moved({0, (speed - velocity.y) * frames}));
}

// The older numbers keep their places, so that none jumps for a newer one. Only those near enough to be in the way
// are asked about each place; the crowd elsewhere costs one look each.
void FloatingScore::takePlace() {
    const int frames = framesLeft();
    const Rect around = grown(plateBox(onScreen(position)), reach + clearance);
    std::vector<Obstacle> obstacles;
    const auto note = [&](const Rect& path, int ofLevel) {
        if (path.overlaps(around)) obstacles.push_back({path, ofLevel});
    };
    for (const FloatingScore& older : all<FloatingScore>()) {
        if (&older == this) break;
        int ofLevel = older.level;
        if (older.overAll) ofLevel = overAll ? everyLevel : overEvery;
        else if (overAll) continue; // What it stands in front of is not in its way.
        note(pathSeen(grown(older.drawnBox(), clearance), older.velocity.y, std::min(frames, older.framesLeft())),
             ofLevel);
    }
    // The caption is drawn over every number, and may come at any moment.
    for (const BonusSlot& slot : all<BonusSlot>()) note(pathSeen(slot.captionArea(), 0, frames), everyLevel);

    std::optional<Place> place = findPlace(obstacles, overAll ? 0 : deepestLevel, readable);
    if (!place && overAll) place = Place{onScreen(position), 0};
    if (!place) return destroy();
    shift = place->at - position;
    level = place->level;
    depth = level == 0 ? frontDepth : layer::floatingScore + level;
}

std::optional<FloatingScore::Place> FloatingScore::findPlace(std::span<const Obstacle> obstacles, int deepest,
                                                             double cover) const {
    const Rect start = plateBox(position);
    const double leftmost = std::min(0.0, start.left);
    const double rightmost = std::max(1.0 * screenWidth, start.right);
    const double highest = std::min(0.0, start.top);
    const auto onTheScreen = [&](const Rect& box) {
        return box.left >= leftmost && box.right <= rightmost && box.top >= highest;
    };
    const auto hidden = [](const Rect& box, const Rect& path) {
        return std::max(0.0, std::min(box.right, path.right) - std::max(box.left, path.left)) *
               std::max(0.0, std::min(box.bottom, path.bottom) - std::max(box.top, path.top));
    };

    // Clear of all. Places side by side are mostly ruled out by the same number, so that one is asked first.
    std::size_t refuser = 0;
    for (const Vec2 by : clearDetours()) {
        const Vec2 at = onScreen(position + by);
        const Rect box = plateBox(at);
        if (!onTheScreen(box)) continue;
        if (refuser < obstacles.size() && box.overlaps(obstacles[refuser].path)) continue;
        const auto found =
            std::ranges::find_if(obstacles, [&box](const Obstacle& each) { return box.overlaps(each.path); });
        if (found == obstacles.end()) return Place{at, 0};
        refuser = static_cast<std::size_t>(found - obstacles.begin());
    }

    // Under the numbers in its way, just deeper than the deepest of them, and hidden by them only so much. A place
    // ruled out by one number is mostly ruled out by it again beside it, so that one is asked first: one that
    // hides too much of it, or one that lies deeper than a better place found.
    std::optional<Place> best;
    std::size_t coverer = obstacles.size();
    std::size_t wall = obstacles.size();
    for (const Vec2 by : hiddenDetours()) {
        const int worst = best ? best->level - 1 : deepest;
        const Vec2 at = onScreen(position + by);
        const Rect box = plateBox(at);
        if (!onTheScreen(box)) continue;
        const double allowed = cover * box.width() * box.height();
        if (coverer < obstacles.size() && hidden(box, obstacles[coverer].path) > allowed) continue;
        if (wall < obstacles.size() && box.overlaps(obstacles[wall].path)) continue;
        int over = 0;
        double covered = 0;
        double most = 0;
        for (std::size_t each = 0; each < obstacles.size() && over <= worst && covered <= allowed; ++each) {
            const double area = hidden(box, obstacles[each].path);
            if (area <= 0) continue;
            if (obstacles[each].level >= worst) wall = each;
            over = std::max(over, obstacles[each].level + 1);
            covered += area;
            if (area > most) {
                most = area;
                coverer = each;
            }
        }
        if (over > worst || covered > allowed) continue;
        best = Place{at, over};
        if (over <= 1) break;
    }
    return best;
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
                    combo ? spr_miniscoreComboPlate : spr_miniscorePlate,
                    combo ? layer::comboScore : layer::floatingScore) {}

miniscoreMoon::miniscoreMoon(int points)
    : FloatingScore(points, centred(font_hugeStore), moonColours, seconds(3), spr_miniscoreMoonPlate,
                    layer::moonScore) {
    overAll = true;
    velocity.y = -1.6;
}

} // namespace game
