/*
 * Shows the chosen planet and its odds before a night, and handles the way back. Both displays
 * read state().Current afresh at each draw. cancelButton undoes one choice at a time, the powers
 * first and then the planet, depending on the room it is tapped in.
 */
#include "campaign/briefing.h"

#include "battle/reset.h"
#include "campaign/planets.h"

namespace game {

void planetCurrent::onDraw(Canvas& canvas) {
    drawGlobe(canvas, state().Current, position, 1, bright());
    canvas.text(state().Current.title(), position.moved(0, -75), centred(font_largerBold));
}

void planetStats::onDraw(Canvas& canvas) {
    constexpr std::array levels{"Low", "Medium", "High"};
    // More to hit, and more to hit it with, makes an easier night.
    constexpr std::array difficulties{"Hardest", "Hard", "Average", "Easy", "Easiest"};

    const auto line = [&](double down, const Sprite& icon, int level, std::string text) {
        canvas.sprite(icon, position.moved(0, down), {.frame = 1.0 * level, .glow = bright()});
        canvas.text(std::move(text), position.moved(30, down), midLeft());
    };
    const PlanetRecord& planet = state().Current;
    line(0, spr_planetDensity, planet.Density, std::string("Star Density: ") + levels.at(planet.Density));
    line(35, spr_planetPop, planet.Pop, std::string("Population: ") + levels.at(planet.Pop));
    canvas.text(std::string("Difficulty: ") + difficulties.at(planet.Pop + planet.Density), position.moved(0, 75),
                midLeft());
    line(130, spr_bunkerStatus, planet.BunkerBeaten ? 1 : 0,
         planet.BunkerBeaten ? "Bunker: Destroyed" : "Bunker: Active");
}

void cancelButton::onTap() {
    if (game().in(room_powerupSelect)) {
        // Disarming comes before the room change, so that no power chosen here stays armed in the
        // briefing.
        disarmPowers(state());
        return game().goTo(room_briefing);
    }
    // 0 stands for no planet, and bunker::onWrecked relies on it to skip the record.
    state().CurrentPlanet = 0;
    // The picture's detail and the two levels stay as they were, until a planet is chosen again.
    PlanetRecord cleared;
    cleared.DetailSprite = state().Current.DetailSprite;
    cleared.Pop = state().Current.Pop;
    cleared.Density = state().Current.Density;
    // Replaces the whole record, so fields not copied above, such as Collectible, fall back to
    // their defaults.
    state().Current = std::move(cleared);
    game().goTo(room_map);
}

} // namespace game
