#pragma once

#include "ui/button.h"

namespace game {

/// Where each slot's planet stands on the map.
constexpr Vec2 planetPlace(int slot) {
    constexpr std::array<Vec2, planetSlots> places{{{96, 112}, {208, 272}, {352, 160}, {560, 288}, {640, 128}}};
    return places[std::clamp(slot, 1, planetSlots) - 1];
}

/// A planet's air, ground and forests.
void drawGlobe(Canvas& canvas, const PlanetRecord& planet, Vec2 at, double alpha, double glow);

/// A planet of the sector. A tap chooses it.
class MapPlanet : public Button {
protected:
    explicit MapPlanet(int slot) : Button(spr_planetBody, layer::control, Locked::frozen), slot(slot) {}

private:
    void onTap() override;
    void onDraw(Canvas& canvas) override;
    /// Where the globe and its icons are painted.
    std::array<Rect, 4> pictures() const;
    /// The name's look, with the room that the other planets and the screen's edges leave it.
    TextStyle nameStyle();

    int slot;
};

template <int number> class PlanetInSlot : public MapPlanet {
public:
    PlanetInSlot() : MapPlanet(number) {}
};

class planet1 : public PlanetInSlot<1> {};
class planet2 : public PlanetInSlot<2> {};
class planet3 : public PlanetInSlot<3> {};
class planet4 : public PlanetInSlot<4> {};
class planet5 : public PlanetInSlot<5> {};

/// Hides a new sector's planets during the warp, then fades them in one by one.
class planetFadeControl : public Actor {
public:
    planetFadeControl() { depth = layer::backdrop; } // It works in its draw, which must come before the planets'.

private:
    void onCreate() override;
    void onDraw(Canvas& canvas) override;

    std::vector<Handle<MapPlanet>> order;
};

/// A developer's aid for judging the palettes: each tap re-rolls the planets' looks, in memory only.
/// No room holds one.
class colorTEST : public Actor {
public:
    colorTEST() { mask = &spr_colorTEST; }

private:
    void onRelease() override;
    void onDraw(Canvas& canvas) override;
};

} // namespace game
