/*
 * Plays the game by simple rules, one move at a time. act() makes a move, and playUntil() repeats
 * it until a condition holds or the frames run out. nextTap() chooses the place from what stands
 * in the game at that moment: a box to close comes first, then a tutorial marker, then a star in
 * battle, and last the way to the next battle. No plan is kept between moves.
 */
#include "bots/plain_bot.h"

#include "battle/outcome/doubling.h"
#include "battle/outcome/failure.h"
#include "battle/outcome/pause.h"
#include "battle/outcome/tally.h"
#include "battle/stars/star.h"
#include "campaign/briefing.h"
#include "campaign/map_controls.h"
#include "campaign/planets.h"
#include "campaign/power_selection.h"
#include "campaign/sector_advance.h"
#include "frontend/daily_prize.h"
#include "frontend/menu.h"
#include "frontend/prompts.h"
#include "frontend/store/checkout.h"
#include "frontend/store/mini_store.h"
#include "story/story.h"
#include "tutorial/exit.h"
#include "tutorial/lesson_box.h"
#include "tutorial/replay.h"
#include "tutorial/tips.h"
#include "ui/controls.h"
#include "ui/marks.h"

namespace game {
namespace {

constexpr int framesPerMove = framesPerSecond / 3;

std::optional<Vec2> middleOf(const Instance* target) {
    return target ? std::optional(target->box().centre()) : std::nullopt;
}

} // namespace

// The fold searches the kinds from left to right, and `found` is set only once, so an earlier kind
// wins over a later one whatever their places in the game. Null when none is active with a shape.
template <class... Kinds> const Instance* PlainBot::usable() {
    const Instance* found = nullptr;
    const auto search = [&found](auto instances) {
        for (const Instance& each : instances) {
            if (!found && each.Active && each.hasShape()) found = &each;
        }
    };
    (search(session.game().all<Kinds>()), ...);
    return found;
}

// The end is fixed before the input goes out, so frames that the input itself plays come off the
// wait and the pace stays the same.
void PlainBot::act() {
    const std::int64_t end = session.framesPlayed() + framesPerMove;
    if (session.device().dialog()) session.send(Input::back());
    else if (const std::optional<Vec2> at = nextTap()) session.tap(*at);
    session.step(static_cast<int>(end - session.framesPlayed()));
}

// The condition is tested before each move, so one that already holds plays nothing. The limit is
// looked at only between moves, and the last move may run past it.
bool PlainBot::playUntil(const std::function<bool()>& done, std::int64_t frameLimit) {
    for (const std::int64_t end = session.framesPlayed() + frameLimit; !done(); act()) {
        if (session.framesPlayed() >= end) return false;
    }
    return true;
}

std::optional<Vec2> PlainBot::nextTap() {
    Game& game = session.game();
    if (const Instance* answer = boxToAnswer()) return middleOf(answer);
    // A dialogue box that offers nothing to press yet is waited out, not tapped through.
    if (game.first<DialogueBox>()) return std::nullopt;
    if (const auto* marker = game.first<tutorialHighlight>()) return marker->position;
    if (game.in(room_game)) return tapInBattle();
    return wayOnward();
}

const Instance* PlainBot::boxToAnswer() {
    Game& game = session.game();
    if (const auto* box = game.first<purchaseAnimation>()) return box;
    if (const auto* box = game.first<dailyPrizeBox>()) return box;
    if (const auto* box = game.first<newSectorBox>()) return box;
    if (const auto* button = game.first<okButton>()) return button;
    return usable<exitTutorialNoButton, exitTutorialOkayButton, tutorialReplayNo, tutorialCollectionReplayNo,
                  textBoxNextButton, storyNextButton, rateBoxLater, tutorialNextButton, miniStoreCancelButton,
                  cancelInGame, reallyQuitButton, continueButton, scoreDoubled>();
}

std::optional<Vec2> PlainBot::tapInBattle() {
    Game& game = session.game();
    if (game.state.GamePaused) return middleOf(usable<pause>());
    // The tap's place sweeps across the screen with the frame count: at a width of 800, frame 1000
    // taps at x 200.
    if (game.state.BonusStarPrimed) return Vec2{game.frame() % screenWidth * 1.0, 100};

    const star* leftmost = nullptr;
    for (const star& each : game.all<star>()) {
        const bool onScreen = each.position.x >= 0 && each.position.x <= screenWidth;
        if (onScreen && each.tappable() && (!leftmost || each.position.x < leftmost->position.x)) leftmost = &each;
    }
    return middleOf(leftmost);
}

std::optional<Vec2> PlainBot::wayOnward() {
    Game& game = session.game();
    const Globals& state = game.state;
    if (game.in(room_tutorial)) return state.BonusStarPrimed ? std::optional(Vec2{500, 80}) : std::nullopt;

    if (const auto* order = game.first<subtotalDisplay>()) {
        const bool askedToBuy = state.TutorialStep == tutorialStep::buyPower;
        // Buys only when the tutorial asks for it and the dust suffices; otherwise the buttons
        // further down lead on.
        if (askedToBuy && order->SubtotalDust() <= state.Stardust) return middleOf(game.first<buyButton>());
    }
    if (game.in(room_map)) {
        if (const Instance* advance = usable<nextSectorButton>()) return middleOf(advance);
        // It goes wherever a bunker still stands, and otherwise to the first planet.
        const auto* standing = std::ranges::find(state.Planets, false, &PlanetRecord::BunkerBeaten);
        // The first standing bunker at index 2 gives slot 3. With none standing, the search
        // returns the end, which the remainder wraps to 0, so slot 1.
        const int slot = static_cast<int>(standing - state.Planets.begin()) % planetSlots + 1;
        return usable<MapPlanet>() ? std::optional(planetPlace(slot)) : std::nullopt;
    }
    return middleOf(usable<playButton, nextButton, startButton, backButton, menuButton>());
}

} // namespace game
