/*
 * Drives counts up to 2^53 and checks that each survives the way from memory into the profile and
 * back. Each case starts a game on chosen keys, grows one count through a purchase or the daily
 * prize, and compares the count held, the number in the file and the count held after a restart.
 */
#include "frontend/daily_prize.h"
#include "frontend/front_end_test.h"
#include "frontend/store/purchases.h"

namespace game {
namespace {

using Counts = FrontEndTest;

/// Every count that grows is written as the next launch reads it, up to the most that the file holds exactly.
TEST_F(Counts, WhatTheGameWritesItReadsBack) {
    // A double holds each whole number up to 2^53 = 9007199254740992, and beyond it skips the odd
    // ones.
    const Count most = Count{1} << 53;
    const auto buy = [this](const Pack& pack) {
        device().startPurchase(pack.id);
        device().answer(true);
        restorePurchases(game());
        EXPECT_EQ(takeGrantedPack(game()), &pack);
    };
    const struct {
        const char* name;
        Keys keys;
        std::function<void()> grow;
        const char* key;
        // In the first case 999999999999999 + 800 = 1000000000000799, sixteen digits that the file
        // must keep.
        Count expected;
    } cases[] = {
        {"a pack bought just below a thousand million million stardust",
         {{"stardust", 1e15 - 1}},
         [&] { buy(packs[1]); },
         "stardust",
         Count{1000000000000799}},
        {"a pack bought at the most",
         {{"stardust", static_cast<double>(most - 100)}},
         [&] { buy(packs[3]); },
         "stardust",
         most},
        {"the daily stardust at the most",
         {{"stardust", static_cast<double>(most - 5)}},
         [this] { follow<dailyPrize, dailyPrizeBox>(); },
         "stardust",
         most},
        {"a daily power at the most",
         {{"allcolorpowerups", static_cast<double>(most)}, {"dailyprizenumber", 2}},
         [this] { follow<dailyPrize, dailyPrizeBox>(); },
         "allcolorpowerups",
         most},
    };
    for (const auto& [name, keys, grow, key, expected] : cases) {
        SCOPED_TRACE(name);
        launchVeteran(keys);
        grow();
        step(5);
        // As a std::string the key is compared by its text; two char pointers would be compared by
        // address.
        const auto held = [&, key = std::string(key)] {
            return key == "stardust" ? state().Stardust : state().Powerups[Power::AllColor];
        };
        EXPECT_EQ(held(), expected);
        restart();
        EXPECT_EQ(saved(key), static_cast<double>(expected));
        EXPECT_EQ(held(), expected);
        EXPECT_FALSE(storage.files.contains("config.ini.bak"));
        EXPECT_FALSE(device().dialog());
    }
}

} // namespace
} // namespace game
