/*
 * Starts a whole game on a storage kept in memory, with config.ini either absent, written by hand
 * or left by an earlier run, then compares what the game holds in its state with what it wrote
 * back. The storage steers and records the run: its files map is the disk, its full flag makes
 * saves fail and its writes count shows whether anything was written. A new or changed value
 * reaches the file after a step or a shutdown, so the tests take one of these before they read.
 * The purchase record, iap_data.dat, is loaded directly in the last test, without a session.
 */
#include "state/profile_fixture.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using ProfileTest = ProfileFixture;

TEST_F(ProfileTest, AFirstStartWritesEveryKeyAndOpensTheMenuASecondLater) {
    // Nothing is on the storage yet, and the clock is fixed because the rating date is worked out
    // from it.
    session.emplace(storage, Session::Options{.now = 1000});
    Texts expected{{"version", "2"},
                   {"rank", "1"},
                   {"maxsectorscore", "100000"},
                   {"tutorialstep", "101"},
                   {"storystepfinal", "3801"},
                   {"bright", "1"},
                   {"soundon", "1"}};
    for (const char* key :
         {"totalscore", "sectorscore", "topplanetscore", "stardust", "maxspeed", "allcolorpowerups",
          "bonusstarpowerups", "extrastarspowerups", "fallenmoonpowerups", "storystep", "tutorialmap1shown",
          "tutorialmap2shown", "tutorialmap3shown", "tutorialcollectionshown", "lastdailyprizedate", "dailyprizenumber",
          "lastratingdate", "rateneveragainchecked", "signinneveragainchecked"}) {
        // These keys are written too, as zeros. The comparison is of whole maps, so a key that the
        // game adds or drops fails here.
        expected[key] = "0";
    }
    EXPECT_EQ(sectionOf(file(), "game"), expected);
    EXPECT_EQ(sectionOf(file(), "planets").size(), 65U);
    EXPECT_THAT(Ini(file()).sections(), ElementsAre("game", "planets", "Collection"));
    EXPECT_FALSE(storage.files.contains("config.ini.bak"));
    // The first start sets this date four days ahead, 1000 + 345600 = 346600, in the state alone:
    // the file got lastratingdate=0 above, which is why the restart below reads 0.
    EXPECT_EQ(state().LastRatingDate, 1000 + 4 * 86400);

    EXPECT_EQ(stepUntil([this] { return game().in(room_menu); }), 30);
    restart();
    EXPECT_EQ(state().LastRatingDate, 0);
}

TEST_F(ProfileTest, OnlyAVeteranOfVersionOneGoesBackToRankFive) {
    // Rank 5 is the lowest that is set back: its rank stays 5, yet story step, sector score and
    // bunkers are still reset. Rank 4 of the same version keeps everything, and version 3 is not
    // lowered to 2.
    const struct {
        int version;
        int rank;
        bool setBack;
    } cases[] = {{1, 9, true}, {1, 5, true}, {1, 4, false}, {2, 9, false}, {3, 9, false}};
    for (const auto& [version, rank, setBack] : cases) {
        writeByHand("config.ini", "[game]\nversion=" + std::to_string(version) + "\nrank=" + std::to_string(rank) +
                                      "\nstorystep=912\nsectorscore=600\nstardust=500\nmaxsectorscore=5\n"
                                      "storystepfinal=9999\n[planets]\nplanet4bunkerbeaten=1\nname4=Home\n");
        SCOPED_TRACE(file());
        launch();
        const int newRank = setBack ? 5 : rank;
        EXPECT_EQ(state().Rank, newRank);
        EXPECT_EQ(saved("rank"), newRank);
        EXPECT_EQ(saved("version"), std::max(2, version));
        EXPECT_EQ(saved("storystep"), setBack ? 501 : 912);
        EXPECT_EQ(saved("sectorscore"), setBack ? 0 : 600);
        EXPECT_EQ(saved("planet4bunkerbeaten", "planets"), setBack ? 0 : 1);
        // Worked out from the rank, whatever the file said: rank 9 gives 108000, the same player
        // set back to 5 gives 104000, and the 5 in the file is lost either way.
        EXPECT_EQ(saved("maxsectorscore"), 100000 + (newRank - 1) * 1000);
        EXPECT_EQ(saved("storystepfinal"), 3801);
        EXPECT_EQ(saved("stardust"), 500);
        EXPECT_EQ(savedText("name4"), "Home");
    }
}

// With no room for the backup, the old profile must stay on disk untouched. Once there is room,
// shutting down writes the backup and then the fresh profile may replace it.
TEST_F(ProfileTest, AnUnversionedSaveIsWipedOnlyOnceItIsBackedUp) {
    const std::string old = "[game]\nrank=9\nstardust=500\n[planets]\nname1=Home\n[Collection]\nGrid=Chopper,83,1,1\n";
    storage.files = {{"config.ini", old}, {"config.ini.bak", "an earlier backup"}};
    storage.full = true;
    launch();
    EXPECT_EQ(file(), old);

    storage.full = false;
    session->app().shutDown();
    EXPECT_EQ(storage.files["config.ini.bak"], "an earlier backup");
    // The name config.ini.bak is taken, so the backup goes to the next free name and the earlier
    // one survives.
    EXPECT_EQ(storage.files["config.ini.bak2"], old);
    EXPECT_EQ(saved("version"), 2);
    EXPECT_EQ(saved("rank"), 1);
    EXPECT_EQ(saved("stardust"), 0);
    EXPECT_NE(savedText("name1"), "Home");
    EXPECT_EQ(game().profile.collection().unlockedCount(), 0);
}

TEST_F(ProfileTest, UnknownKeysAndSectionsSurvive) {
    // Rank differs from rank by case alone, a second rank sits under another heading, and the
    // value of future holds an equals sign: only the first one in a line parts key from value.
    writeByHand("config.ini", "[game]\nversion=2\nrank=3\nRank=7\nfuture=a b=c\n[mods]\nrank=x\n");
    launch();
    EXPECT_EQ(saved("rank"), 3);
    EXPECT_EQ(saved("Rank"), 7);
    EXPECT_EQ(savedText("future", "game"), "a b=c");
    EXPECT_EQ(savedText("rank", "mods"), "x");
}

TEST_F(ProfileTest, NothingIsWrittenWhenNothingChanged) {
    launchVeteran();
    const std::string written = file();
    // Laid out otherwise by hand, it is the same profile: sealed anew once, it is the file that the game wrote.
    writeByHand("config.ini", "\n\n" + SavedFile::open(file()).text + "\r\n");
    session->restart();
    session->app().shutDown();
    EXPECT_EQ(file(), written);
    // Counted after the shutdown, so that the writes of sealing the hand-made layout are left out.
    // From here a restart, a save of unchanged values and another shutdown must add none.
    const int writes = storage.writes;
    session->restart();
    game().profile.save(state().Stardust, state().Rank);
    step(10);
    session->app().shutDown();
    EXPECT_EQ(storage.writes, writes);
}

TEST_F(ProfileTest, AFailedSaveIsToldOnceAndTheNextSaveMakesUpForIt) {
    launchVeteran();
    const std::string old = file();
    storage.full = true;
    // Two saves fail in a row, but a single answer has to clear the dialog: the second failure
    // adds no other.
    for (const int stardust : {10, 20}) {
        game().profile.save(state().Stardust = stardust);
        step();
    }
    ASSERT_TRUE(device().dialog());
    EXPECT_THAT(device().dialog()->text, HasSubstr("could not be saved"));
    session->answer(true);
    EXPECT_FALSE(device().dialog());
    EXPECT_EQ(file(), old);

    storage.full = false;
    // Another field is saved here, yet stardust must reach the file as well: what a failed save
    // left unwritten stays due, with its latest value, 20.
    game().profile.save(state().Bright);
    step();
    EXPECT_EQ(saved("stardust"), 20);
}

TEST_F(ProfileTest, TheCatalogueIsRefreshedAndThePlayersFlagsKept) {
    launch();
    EXPECT_FALSE(game().profile.collection().anyNew());
    // Entries are matched by number: 49 and 51 get their present names back and keep their flags.
    // The first flag means unlocked, so the count below is 2: 52 has it at 0, and 7 has it at 1
    // but is not counted.
    relaunchWith("Collection", {{"Grid", "Old name,49,1,1|Another,51,1,0|Retired,7,1,1|Arcology,52,0,1"}});
    const std::string grid = savedText("Grid", "Collection");
    EXPECT_THAT(grid, HasSubstr("|Commercial Hub,49,1,1|"));
    EXPECT_THAT(grid, HasSubstr("|Coil Power Plant,51,1,0|"));
    EXPECT_THAT(grid, HasSubstr("|Arcology,52,0,1|"));
    EXPECT_EQ(std::ranges::count(grid, '|'), 35);
    EXPECT_EQ(game().profile.collection().unlockedCount(), 2);
}

TEST_F(ProfileTest, OnlyAPhoneKeepsAPurchaseRecord) {
    for (const PlatformType platform : {PlatformType::android, PlatformType::ios, PlatformType::other}) {
        storage.files.clear();
        launch({.platform = platform});
        const bool phone = platform != PlatformType::other;
        EXPECT_EQ(storage.files.contains("iap_data.dat"), phone);
        EXPECT_EQ(device().storeStatus() == StoreStatus::ready, phone);
    }
}

TEST_F(ProfileTest, APurchaseRecordThatIsDamagedIsCopiedAsideAndKeepsWhatCanBeRead) {
    const auto owedAfterLoading = [&](const std::string& contents) {
        storage.files = {{"iap_data.dat", contents}};
        // A sound record gets a matching copy. A damaged one stands alone, so whatever is still
        // owed was read from its own bytes.
        if (SavedFile::open(contents).sound) storage.files["iap_data.dat.copy"] = contents;
        DamageLog damage;
        PurchaseRecord loaded(storage, damage);
        EXPECT_TRUE(loaded.flush());
        EXPECT_TRUE(SavedFile::open(storage.files["iap_data.dat"]).sound) << "the record is written whole again";
        return loaded.owed(packs[1]);
    };
    EXPECT_FALSE(owedAfterLoading(""));
    const std::string text = "[products]\nstardust1=0\nstardust2=1\nstardust3=0\nstardust4=0\n";
    const std::string sound = SavedFile::sealed(text);
    const int writes = storage.writes;
    EXPECT_TRUE(owedAfterLoading(sound));
    EXPECT_EQ(storage.writes, writes) << "a sound record is not written again";
    EXPECT_TRUE(owedAfterLoading(seal("[products]\nstardust1=0\nstardust2=1\nstardust4=0\n")))
        << "the record of an older game";
    EXPECT_FALSE(storage.files.contains("iap_data.dat.bak")) << "an entry that is missing is not damage";

    // The damage misses what holds the entry of the second pack: the heading and its own line, with the line ends,
    // and the next line, which a changed digit could make a second entry for it.
    const auto misses = [&](std::size_t first, std::size_t last) {
        // A line's range starts at the line end before it, since damage there would join it to its
        // neighbour. With the heading at byte 0, stardust2 starts at 23 and covers 22 to 34, so a
        // flip at 15 misses all three lines and one at 22 does not.
        const auto lineAt = [&](std::size_t at) { return std::pair(at == 0 ? 0 : at - 1, sound.find('\n', at)); };
        const std::array lines{lineAt(sound.find("[products]")), lineAt(sound.find("stardust2")),
                               lineAt(sound.find("stardust3"))};
        return std::ranges::none_of(lines,
                                    [&](const auto& line) { return first <= line.second && last >= line.first; });
    };
    for (std::size_t at = 1; at < sound.size(); ++at) {
        std::string flipped = sound;
        flipped[at] ^= 1;
        // A cut loses everything from its place to the end, a flip just one byte, hence the
        // different last places.
        for (const auto& [damaged, last] : {std::pair(sound.substr(0, at), sound.size()), std::pair(flipped, at)}) {
            SCOPED_TRACE(damaged);
            const bool owed = owedAfterLoading(damaged);
            // Binding one way only: damage that misses those lines must leave the pack owed, while
            // damage that touches them may end either way.
            EXPECT_TRUE(owed || !misses(at, last));
            // A cut at a line end, or a changed entry, still reads whole, as a record that a player wrote.
            if (storage.files.contains("iap_data.dat.bak")) {
                EXPECT_EQ(storage.files["iap_data.dat.bak"], damaged);
            }
        }
    }
}

} // namespace
} // namespace game
