#include "campaign/planets.h"

#include "campaign/sector_advance.h"
#include "state/planets.h"

namespace game {
namespace {

constexpr Vec2 popIcon{65, -5};
constexpr Vec2 densityIcon{65, -30};
constexpr Vec2 bunkerIcon{60, 30};

/// A name stands on one line centred below its planet, whatever its length. Where it would run into another planet or
/// off the screen, it moves aside.
constexpr TextStyle nameLabel = centred().withOutline();
constexpr Vec2 nameOffset{0, 75};
/// How far above and below its point a name reaches: half a line, with a little to spare.
constexpr double nameReach = 14;
/// Between a name and what it moves aside for, with room for its outline and for letters drawn a little wider in a
/// small window.
constexpr double nameMargin = 6;

} // namespace

void drawGlobe(Canvas& canvas, const PlanetRecord& planet, Vec2 at, double alpha, double glow) {
    canvas.sprite(spr_planetAtmosphere, at, {.tint = planet.SkyColor, .alpha = alpha, .glow = glow});
    canvas.sprite(spr_planetBody, at, {.tint = planet.GroundColorDay, .alpha = alpha, .glow = glow});
    canvas.sprite(spr_planetTrees, at,
                  {.frame = 1.0 * planet.DetailSprite, .tint = planet.TreeColorDay, .alpha = alpha, .glow = glow});
}

void MapPlanet::onTap() {
    state().CurrentPlanet = slot;
    state().Current = state().Planet(slot);
    game().goTo(room_briefing);
}

void MapPlanet::onDraw(Canvas& canvas) {
    const PlanetRecord& planet = state().Planet(slot);
    const auto icon = [&](const Sprite& picture, int level, Vec2 offset) {
        canvas.sprite(picture, position + offset, {.frame = 1.0 * level, .alpha = alpha, .glow = bright(alpha)});
    };
    drawGlobe(canvas, planet, face(), alpha, bright(alpha));
    icon(spr_planetPop, planet.Pop, popIcon);
    icon(spr_planetDensity, planet.Density, densityIcon);
    icon(spr_bunkerStatus, planet.BunkerBeaten ? 1 : 0, bunkerIcon);
    if (alpha >= 1) canvas.text(planet.title(), position + nameOffset, nameStyle());
}

std::array<Rect, 4> MapPlanet::pictures() const {
    return {spr_planetBody.area().moved(position), spr_planetPop.area().moved(position + popIcon),
            spr_planetDensity.area().moved(position + densityIcon),
            spr_bunkerStatus.area().moved(position + bunkerIcon)};
}

TextStyle MapPlanet::nameStyle() {
    const Vec2 at = position + nameOffset;
    double from = nameMargin - at.x;
    double to = screenWidth - nameMargin - at.x;
    for (const MapPlanet& other : all<MapPlanet>()) {
        if (&other == this) continue;
        for (const Rect& picture : other.pictures()) {
            if (picture.bottom <= at.y - nameReach || picture.top >= at.y + nameReach) continue;
            // What stands right under the name's point cannot be gone round; no planet stands so near another.
            if (picture.right <= at.x) from = std::max(from, picture.right + nameMargin - at.x);
            else if (picture.left >= at.x) to = std::min(to, picture.left - nameMargin - at.x);
        }
    }
    return nameLabel.within(from, to);
}

void planetFadeControl::onCreate() {
    if (!state().PlanetFadeIn) return;
    for (MapPlanet& planet : all<MapPlanet>()) {
        planet.alpha = 0;
        order.emplace_back(planet);
    }
    random().shuffle(order);
}

void planetFadeControl::onDraw(Canvas& /*canvas*/) {
    if (order.empty() || any<warpAnimation>()) return;
    for (const Handle<MapPlanet>& handle : order) {
        MapPlanet* planet = handle.get();
        if (!planet || planet->alpha >= 1) continue;
        planet->alpha += 0.06;
        if (planet->alpha < 1) return;
    }
    state().PlanetFadeIn = false;
    order.clear();
}

void colorTEST::onRelease() {
    for (PlanetRecord& planet : state().Planets) {
        PlanetRecord rolled = rollPlanet(random(), std::span(PlanetName).first(40), std::span(PlanetNumber).first(8));
        rolled.BunkerBeaten = planet.BunkerBeaten;
        rolled.Collectible = planet.Collectible;
        planet = std::move(rolled);
    }
}

void colorTEST::onDraw(Canvas& canvas) {
    const PlanetRecord& planet = state().Planet(1);
    canvas.sprite(spr_planetAtmosphere, position, {.angle = angle, .tint = planet.SkyColor});
    canvas.sprite(spr_planetBody, position, {.angle = angle, .tint = planet.GroundColorDay});
    canvas.sprite(spr_planetTrees, position, {.angle = angle, .tint = planet.TreeColorDay});
}

} // namespace game
