#include "campaign/planets.h"

#include "campaign/sector_advance.h"
#include "state/planets.h"

namespace game {
namespace {

/// A long name breaks before its numeral rather than run into the icons of the planet beside it.
constexpr TextStyle nameLabel = centred().withOutline().wrapped(128, 21);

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
    icon(spr_planetPop, planet.Pop, {65, -5});
    icon(spr_planetDensity, planet.Density, {65, -30});
    icon(spr_bunkerStatus, planet.BunkerBeaten ? 1 : 0, {60, 30});
    if (alpha >= 1) canvas.text(planet.title(), position.moved(0, 75), nameLabel);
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
