#pragma once

#include "frontend/menu.h"
#include "support/game_test.h"
#include "tutorial/lesson_box.h"
#include "ui/marks.h"

namespace game {

/// A game with a player who follows the lessons.
class TutorialTest : public GameTest {
protected:
    /// Starts on a profile saved at a step, with every tip seen unless the keys say otherwise, and taps PLAY.
    void playFrom(int savedStep, Keys keys = {}, std::uint64_t seed = 1) {
        keys.emplace("tutorialstep", savedStep);
        launchVeteran(keys, {.seed = seed});
        use<playButton>();
    }

    /// Taps a control, and leaves time for whatever it opens to build up.
    template <class Control> void use() {
        tap<Control>();
        step(5);
    }

    /// Waits for a box, and closes it.
    void next() {
        waitFor<textBoxNextButton>();
        tap<textBoxNextButton>();
    }

    /// The step whose box is open, or 0.
    int openBox() { return count<textBoxTutorial>() > 0 ? state().TutorialStep : 0; }

    void playUntil(const std::function<bool()>& done) {
        if (PlainBot(*session).playUntil(done, seconds(3600))) return;
        throw std::runtime_error("stuck in " + std::string(room()) + " at " + std::to_string(state().TutorialStep));
    }

    void playToBox(int target) {
        playUntil([&] { return openBox() == target && count<textBoxNextButton>() > 0; });
    }

    /// Opens the map as a night worth so many points does.
    void returnFromNight(Count points) {
        open(room_briefing); // A map that is left takes in any points that it finds.
        state().Score = points;
        state().CurrentPlanet = 1;
        state().GamePlayedOnce = true;
        open(room_map);
    }

    template <class Kind> std::vector<Vec2> placesOf() {
        std::vector<Vec2> places;
        for (const Instance& each : game().all<Kind>()) places.push_back(each.position);
        return places;
    }

    template <class Control> bool onlyMarked() {
        return placesOf<tutorialHighlight>() == std::vector{the<Control>().position};
    }
};

} // namespace game
