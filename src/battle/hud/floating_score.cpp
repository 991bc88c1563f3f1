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

/// A place a number may stand aside to, on a grid of columns and rows around where it was made.
struct Detour {
    Vec2 by;
    std::size_t column;
    std::size_t row;
};
constexpr int across = 5; ///< Between two columns.
constexpr int down = 4;   ///< Between two rows.
constexpr auto columns = static_cast<std::size_t>(2 * reach / across + 1);
constexpr auto rows = static_cast<std::size_t>(2 * reach / down + 1);

/// Every place within reach, nearest first. Up costs least, as the numbers rise anyway, and down most, toward the
/// dials.
const std::vector<Detour>& detours() {
    static const std::vector<Detour> all = [] {
        std::vector<Detour> made;
        for (std::size_t row = 0; row < rows; ++row) {
            for (std::size_t column = 0; column < columns; ++column) {
                const Vec2 by{static_cast<double>(column) * across - reach, static_cast<double>(row) * down - reach};
                if (by.x * by.x + by.y * by.y <= reach * reach) made.push_back({by, column, row});
            }
        }
        std::ranges::stable_sort(made, {}, [](const Detour& each) {
            return each.by.x * each.by.x + each.by.y * each.by.y * (each.by.y > 0 ? 4 : 1);
        });
        return made;
    }();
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
    const std::size_t count = obstacles.size();
    const auto overlap = [](double low, double high, double otherLow, double otherHigh) {
        return std::max(0.0, std::min(high, otherHigh) - std::max(low, otherLow));
    };

    // A place's plate meets an obstacle where it does so both across, in its column, and down, in its row: each
    // column and each row is measured against every obstacle once.
    std::array<double, columns> writtenAt{}; // Across, moved in from an edge.
    std::array<bool, columns> fitsAcross{};
    std::vector<double> wide(columns * count);
    for (std::size_t column = 0; column < columns; ++column) {
        writtenAt.at(column) = onScreen(position.moved(static_cast<double>(column) * across - reach, 0)).x;
        const double left = writtenAt.at(column) + extent.left;
        const double right = writtenAt.at(column) + extent.right;
        fitsAcross.at(column) = left >= leftmost && right <= rightmost;
        for (std::size_t each = 0; each < count; ++each)
            wide[column * count + each] = overlap(left, right, obstacles[each].path.left, obstacles[each].path.right);
    }
    // Only the obstacles that meet a row are asked about its places.
    std::array<bool, rows> fitsDown{};
    std::vector<double> high(rows * count);
    std::vector<std::size_t> meeting;
    std::array<std::size_t, rows + 1> rowStarts{};
    for (std::size_t row = 0; row < rows; ++row) {
        const double top = position.y + static_cast<double>(row) * down - reach + extent.top;
        const double bottom = top + extent.height();
        fitsDown.at(row) = top >= highest;
        for (std::size_t each = 0; each < count; ++each) {
            high[row * count + each] = overlap(top, bottom, obstacles[each].path.top, obstacles[each].path.bottom);
            if (high[row * count + each] > 0) meeting.push_back(each);
        }
        rowStarts.at(row + 1) = meeting.size();
    }
    const auto meetingRow = [&](std::size_t row) {
        return std::span(meeting).subspan(rowStarts.at(row), rowStarts.at(row + 1) - rowStarts.at(row));
    };
    const auto placeOf = [&](const Detour& detour, int level) {
        return Place{{writtenAt.at(detour.column), position.y + detour.by.y}, level};
    };

    // Clear of all. Places side by side are mostly ruled out by the same number, so that one is asked first.
    std::size_t refuser = 0;
    for (const Detour& detour : detours()) {
        if (!fitsAcross.at(detour.column) || !fitsDown.at(detour.row)) continue;
        const double* const meetsAcross = wide.data() + detour.column * count;
        const double* const meetsDown = high.data() + detour.row * count;
        const auto meets = [&](std::size_t each) { return meetsAcross[each] > 0 && meetsDown[each] > 0; };
        if (refuser < count && meets(refuser)) continue;
        const std::span<const std::size_t> inRow = meetingRow(detour.row);
        const auto found = std::ranges::find_if(inRow, meets);
        if (found == inRow.end()) return placeOf(detour, 0);
        refuser = *found;
    }

    // Under the numbers in its way, just deeper than the deepest of them, and hidden by them only so much. A place
    // ruled out by one number is mostly ruled out by it again beside it, so that one is asked first: one that
    // hides too much of it, or one that lies deeper than a better place found.
    const double allowed = cover * extent.width() * extent.height();
    std::optional<Place> best;
    std::size_t coverer = count;
    std::size_t wall = count;
    for (const Detour& detour : detours()) {
        if (!fitsAcross.at(detour.column) || !fitsDown.at(detour.row)) continue;
        const double* const meetsAcross = wide.data() + detour.column * count;
        const double* const meetsDown = high.data() + detour.row * count;
        const auto hidden = [&](std::size_t each) { return meetsAcross[each] * meetsDown[each]; };
        const int worst = best ? best->level - 1 : deepest;
        if (coverer < count && hidden(coverer) > allowed) continue;
        if (wall < count && hidden(wall) > 0) continue;
        int over = 0;
        double covered = 0;
        double most = 0;
        for (const std::size_t each : meetingRow(detour.row)) {
            if (over > worst || covered > allowed) break;
            const double area = hidden(each);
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
        best = placeOf(detour, over);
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
