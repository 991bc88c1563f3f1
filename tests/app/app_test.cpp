/*
 * Checks the game as a whole: that a seed fixes the course of play, that the title is drawn at
 * launch, and that the developer's aids stay out of the rooms. The first test plays two bot games
 * in step; the others use the fixture's session.
 */
#include "campaign/planets.h"
#include "support/game_test.h"
#include "ui/controls.h"

namespace game {
namespace {

using AppTest = GameTest;

/// A bot's game from an empty folder.
struct Playthrough {
    explicit Playthrough(std::uint64_t seed) : session(storage, {.seed = seed}) {}

    std::vector<Vec2> places() {
        std::vector<Vec2> found;
        for (const Instance& each : session.game().all<Instance>()) found.push_back(each.position);
        return found;
    }

    // The order matters: the session is built on the storage and the bot on the session.
    MemoryStorage storage;
    Session session;
    PlainBot bot{session};
};

TEST_F(AppTest, TheSameSeedGivesTheSameGameEvenSideBySide) {
    Playthrough one(5);
    Playthrough other(5);
    // Shows that the seed reaches the saved files at all; otherwise their equality below would
    // prove little.
    EXPECT_NE(one.storage.files, Playthrough(6).storage.files);

    while (one.session.state().TotalScore == 0) {
        one.bot.act();
        other.bot.act();
        // Comparing places each frame stops the test at the first frame where the games part.
        ASSERT_EQ(one.places(), other.places()) << "frame " << one.session.framesPlayed();
        // Ends the loop if the bot never scores.
        ASSERT_LT(one.session.framesPlayed(), seconds(3600));
    }
    EXPECT_EQ(one.storage.files, other.storage.files);
    EXPECT_EQ(one.session.takeSounds(), other.session.takeSounds());
}

TEST_F(AppTest, TheTitleIsDrawnFromTheFirstFrame) {
    session.emplace(storage, Session::Options{});
    EXPECT_EQ(drawsOf(spr_logo).size(), 1U);
}

TEST_F(AppTest, TheDevelopersAidsStandInNoRoom) {
    launchVeteran();
    // The inner assignment picks planet 1 first, and its result then selects the current planet.
    state().Current = state().Planet(state().CurrentPlanet = 1);
    for (const Room* each :
         {&room_start, &room_menu, &room_options, &room_brightChoose, &room_collection, &room_store1, &room_store2,
          &room_purchasePowerup, &room_purchaseCash, &room_thankYou, &room_map, &room_briefing, &room_powerupSelect,
          &room_game, &room_double, &room_tutorialBlack, &room_tutorial}) {
        open(*each);
        // An empty room would pass the next check without proving anything.
        EXPECT_GT(count<Instance>(), 0) << each->name;
        EXPECT_EQ(count<colorTEST>() + count<cursor>(), 0) << each->name;
    }
}

TEST_F(AppTest, TheCursorFollowsThePointerAndShowsThePress) {
    launchVeteran();
    // Created by hand, since no room supplies one.
    const auto& marker = game().create<cursor>({});
    session->send(Input::press({5, 6}));
    EXPECT_EQ(marker.position, (Vec2{5, 6}));
    EXPECT_EQ(marker.frame, 1);
    session->send(Input::release({7, 8}));
    EXPECT_EQ(marker.frame, 0);
}

} // namespace
} // namespace game
