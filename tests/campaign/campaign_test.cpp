/*
 * Lets a bot play from rank 3 to rank 5 by touch, restarting the game after each settled night or
 * advance and comparing the progress before and after. Progress is compared as text, so a mismatch
 * shows which value was lost.
 */
#include "campaign/power_selection.h"
#include "support/game_test.h"

#include <sstream>

namespace game {
namespace {

using Campaign = GameTest;

/// What a player would miss if it were gone after a restart.
std::string progressOf(const Globals& player) {
    std::ostringstream out;
    out << "rank " << player.Rank << ", " << player.SectorScore << " of " << player.MaxSectorScore << ", total "
        << player.TotalScore << ", best " << player.TopPlanetScore << ", stardust " << player.Stardust << ", stocks";
    for (const Count stock : player.Powerups) out << ' ' << stock;
    for (const PlanetRecord& planet : player.Planets) {
        out << '\n' << planet.title() << (planet.BunkerBeaten ? ", beaten" : "");
        // The collectible is written as its art number, with 0 for none, because the text has to
        // match across a restart.
        for (const int trait :
             {planet.GroundColor, planet.GroundColorDay, planet.TreeColor, planet.TreeColorDay, planet.SkyColor,
              planet.DetailSprite, planet.Pop, planet.Density, planet.Collectible ? planet.Collectible->art : 0}) {
            out << ' ' << trait;
        }
    }
    return out.str();
}

TEST_F(Campaign, WholeSectorsArePlayedByTouchAndARestartNeverLosesAnything) {
    launchVeteran({{"rank", 3}, {"extrastarspowerups", 4}});
    PlainBot bot(*session);
    bool bunkerFell = false;

    for (int rounds = 0; state().Rank < 5; ++rounds) {
        ASSERT_LT(rounds, 100);
        const Globals before = state();
        // Runs again and again while the bot plays, so it also arms the power when the selection
        // room is open. A night is settled once its score has moved into the total; after a beaten
        // bunker it waits until that flag is cleared too, or the rank rises.
        const auto settledOrAdvanced = [&] {
            if (game().in(room_powerupSelect) && !state().anyArmed()) tap<extraStarsPowerChooseButton>();
            if (game().in(room_game) && state().ActualPlayTime == 0) {
                EXPECT_EQ(state().Score, 0);
            }
            const bool settled = state().TotalScore > before.TotalScore && state().Score == 0;
            return (settled && !state().PlanetBunkerJustBeaten) || state().Rank > before.Rank;
        };
        ASSERT_TRUE(bot.playUntil(settledOrAdvanced, seconds(3600))) << "stuck in " << room();
        // Gathered every round, so a bunker still counts if a later sector no longer shows it.
        bunkerFell |= std::ranges::any_of(state().Planets, &PlanetRecord::BunkerBeaten);

        const std::string progress = progressOf(state());
        restart();
        ASSERT_EQ(progressOf(state()), progress);
    }

    EXPECT_TRUE(bunkerFell);
    EXPECT_EQ(state().Powerups[Power::ExtraStars], 0);
    EXPECT_GT(state().Stardust, 40); // More than the two advances gave.
    EXPECT_EQ(state().StoryStep, 501);
}

} // namespace
} // namespace game
