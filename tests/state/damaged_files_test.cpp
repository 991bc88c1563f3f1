/*
 * Damages the profile of an advanced player in many ways, starts the game on it, and checks what
 * is kept, what is copied aside and what the player is told. The fixture saves one rich profile
 * and holds its text and that of its copy; a test changes the text, puts it in place of the stored
 * files and restarts the session. Most values are then compared through lossOnStarting, which
 * walks the lines of the sound text and leaves out those that the damage touched. Whether the copy
 * lies beside the profile decides if a lost value can come back or falls to its default.
 */
#include "state/profile_fixture.h"
#include "tutorial/exit.h"

#include <sstream>

namespace game {
namespace {

/// Starts from the whole profile of a player well into the game.
class DamagedFiles : public ProfileFixture {
protected:
    // The order matters: the collection, names and receipts are saved first, the step then brings
    // them to the storage, and only after it are the two texts taken that the tests damage and
    // compare with.
    void SetUp() override {
        launchWellIntoTheGame();
        Collection collection;
        // With the whole catalogue unlocked, unlockedCount gives the 36 that the tests expect; a
        // lost row shows as 35.
        for (const Piece& piece : catalogue) collection[piece].Unlocked = true;
        game().profile.saveCollection(collection);
        // A piece that comes with a planet's name would follow a name that is rolled anew.
        for (int slot = 1; slot <= planetSlots; ++slot) game().profile.save(state().Planet(slot).Name = "Haven");
        // Two packs granted: their receipts keep a payment that the device answers again from being paid twice.
        game().profile.recordReceipt(packs[0], "1700000000-1");
        game().profile.recordReceipt(packs[0], "1700000100-2");
        step();
        whole = file();
        copy = storage.files.at("config.ini.copy");
    }

    /// Starts on a profile as found beside the copy that the game wrote of it, or, for a damage that no sound copy
    /// can mend, alone.
    void startOn(const std::string& contents, std::optional<std::string> beside = std::nullopt, bool alone = false) {
        // Assigning the whole map also drops the other files and a ".bak" of an earlier start, so
        // a test can call this in a loop and know that a ".bak" found afterwards comes from this
        // start.
        storage.files = {{"config.ini", contents}};
        if (!alone) storage.files["config.ini.copy"] = beside.value_or(copy);
        session->restart();
    }
    void startOnAlone(const std::string& contents) { startOn(contents, std::nullopt, true); }

    /// Starts on a file in which the bytes from `first` to `last` are damaged, and names a value that lay
    /// outside them and is gone, if there is one. Only a file without its version is wiped, and only once it is
    /// copied aside.
    std::string lossOnStarting(const std::string& damaged, std::size_t first, std::size_t last) {
        startOn(damaged);
        if (storage.files.contains("config.ini.bak")) {
            if (storage.files["config.ini.bak"] != damaged) return "the copy";
            // The version line is 10 characters long with its newline. In a profile that begins
            // with "[game]\n" it starts at 7 and ends at 16, so damage that reaches 6 to 16
            // counts: the newline before it is included, since losing that joins the line to its
            // heading.
            const bool versionHit = first < whole.find("version=2\n") + 10 && last + 1 >= whole.find("version=");
            if (versionHit) return "";
        }

        // What the game wrote on starting is parsed and compared with the sound text, not with the
        // damaged one, so section names and offsets here are those from before the damage.
        const Ini after(file());
        std::istringstream lines(whole);
        std::string section;
        std::size_t start = 0;
        for (std::string line; std::getline(lines, line); start += line.size() + 1) {
            // A line of 7 characters at offset 100 has its newline at 107 and the one before it at
            // 99, so damage anywhere from 99 to 107 excuses it.
            const bool hit = first <= start + line.size() && last + 1 >= start; // Either line end counts.
            if (line.starts_with('[')) section = line.substr(1, line.size() - 2);
            const std::size_t equals = line.find('=');
            if (hit || equals == std::string::npos) continue;
            const std::string key = line.substr(0, equals);
            const bool derived = key == "maxsectorscore" || key.find("collectible") != std::string::npos;
            // Values are compared as text, so a number that comes back written in another form
            // counts as lost too. The first lost line is returned whole, which makes the failure
            // message name it.
            if (!derived && after.text(section, key) != line.substr(equals + 1)) return line;
        }
        return "";
    }

    std::string whole;
    std::string copy;
};

TEST_F(DamagedFiles, AProfileCutShortKeepsAllThatCameBeforeTheCut) {
    // Steps of 7 let the cut fall at varying places within the lines. A line whose last character
    // is kept but whose newline is gone still counts as hit; the lines before it must come back.
    for (std::size_t size = 1; size < whole.size(); size += 7) {
        ASSERT_EQ(lossOnStarting(whole.substr(0, size), size, whole.size()), "") << "cut at " << size;
    }
}

TEST_F(DamagedFiles, AChangedByteCostsOnlyItsOwnLine) {
    // The length is given because the first character is a zero, at which a plain literal would
    // end and leave the string empty.
    const std::string strays("\0\n\r[]=;# \xff", 10);
    Random random(1);
    // The damage is a single byte, so it is both the first and the last; the profile is copied for
    // each try and the damage does not add up.
    const auto check = [&](std::size_t at, char stray) {
        std::string damaged = whole;
        damaged[at] = stray;
        return lossOnStarting(damaged, at, at);
    };
    // Visits the first character of each line. The loop ends because the profile ends in a
    // newline: the last step then lands on its size. Without that newline find would give npos,
    // and npos + 1 is 0, the start again.
    for (std::size_t at = 0; at < whole.size(); at = whole.find('\n', at) + 1) {
        ASSERT_EQ(check(at, '['), "") << "a bracket at " << at;
    }
    for (int i = 0; i < 600; ++i) {
        const std::size_t at = random.index(whole.size());
        const char stray = random.pick(strays);
        ASSERT_EQ(check(at, stray), "") << "byte " << int{stray} << " at " << at;
    }
}

/// An ASCII text as an editor saves it in UTF-16.
std::string utf16(const std::string& text, bool bigEndian, bool byteOrderMark) {
    std::string bytes = byteOrderMark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (const char c : text) {
        // Padding with a zero byte gives right UTF-16 only for ASCII; a negative char would be a
        // byte of some longer encoding.
        EXPECT_GE(c, 0) << "an ASCII text";
        // The braces make a string of exactly two characters, the zero included: 'g' becomes 00 67
        // with the big end first and 67 00 with the little end first.
        bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return bytes;
}

TEST_F(DamagedFiles, ADamagedFirstHeadingOrAnotherEncodingCostsNothing) {
    const std::string firstHeading = whole.substr(0, whole.find('\n'));
    // The replacement below counts on a heading of six characters at the very start.
    ASSERT_EQ(firstHeading, "[game]");
    std::string renamed = whole;
    renamed.replace(0, 6, "[gXme]");
    // A heading that no longer reads is damage, put right from the copy; another encoding is the same profile.
    const struct {
        const char* name;
        std::string contents;
        bool damage;
    } cases[] = {
        {"a changed heading", renamed, true},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF" + whole, false},
        {"UTF-16, little end first", utf16(whole, false, true), false},
        {"UTF-16, big end first", utf16(whole, true, true), false},
        {"UTF-16 without a byte order mark", utf16(whole, false, false), false},
    };
    for (const auto& [name, contents, damage] : cases) {
        SCOPED_TRACE(name);
        // Bytes 1 to 4 lie inside the heading, and the next line starts at 7, so no value is
        // excused from the comparison, whatever the encoding.
        EXPECT_EQ(lossOnStarting(contents, 1, 4), "");
        EXPECT_EQ(state().Rank, 12);
        EXPECT_EQ(state().Stardust, 345);
        EXPECT_EQ(game().profile.collection().unlockedCount(), 36);
        EXPECT_EQ(storage.files.contains("config.ini.bak"), damage);
        EXPECT_EQ(device().dialog() != nullptr, damage);
    }
}

TEST_F(DamagedFiles, AFileFarBeyondAnyRealSizeIsCopiedAsideAndOnlyWhatTheGameReadsIsKept) {
    Random random(3);
    std::string junk;
    while (junk.size() < 6'000'000) junk += char(random.whole(0, 255));
    std::string keys;
    for (int i = 0; keys.size() < 6'000'000; ++i) keys += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    // In the last case substr(7) takes "[game]\n" off the profile, so that the unknown keys come
    // between the heading and the first value that the game knows.
    const std::pair<std::string, std::string> cases[] = {
        {"junk after the profile", whole + junk},
        {"junk before the profile", junk + "\n" + whole},
        {"unknown keys after the profile", whole + keys},
        {"unknown keys in its first section", "[game]\n" + keys + whole.substr(7)},
    };
    for (const auto& [name, contents] : cases) {
        SCOPED_TRACE(name);
        // The damage is said to lie at the end of a text of over six million bytes, far behind the
        // last line of the sound profile, so no line is excused.
        EXPECT_EQ(lossOnStarting(contents, contents.size(), contents.size()), "");
        // A plain comparison inside EXPECT_TRUE keeps a failure from printing megabytes of junk,
        // which EXPECT_EQ would do.
        EXPECT_TRUE(storage.files["config.ini.bak"] == contents);
        EXPECT_TRUE(sectionOf(file(), "game") == sectionOf(whole, "game"));
        EXPECT_LT(file().size(), whole.size() + 100);

        // An ordinary save after the start must land in the small file and neither bring the junk
        // back nor copy anything aside again.
        game().profile.save(state().Stardust = 346);
        step();
        EXPECT_EQ(saved("stardust"), 346);
        EXPECT_LT(file().size(), whole.size() + 100);
        EXPECT_EQ(storage.files.count("config.ini.bak2"), 0U) << "copied aside once";
    }
}

TEST_F(DamagedFiles, ALifetimeOfReceiptsOutlastsJunkBeyondAnyRealSize) {
    std::string receipts;
    // Gives "1700000000-0 1700003600-1 ..." with single spaces between: 20000 payments an hour
    // apart.
    for (int i = 0; i < 20000; ++i)
        receipts += (i ? " " : "") + std::to_string(1700000000 + i * 3600) + "-" + std::to_string(i);
    // The text is taken out of the saved form, changed and sealed again, so the long list is part
    // of a sound file and the junk behind it is the only damage. The same sealed text serves as
    // the copy, since the fixture's copy knows only two receipts.
    Ini profile(SavedFile::open(whole).text);
    profile.setText("receipts", "stardust1", receipts);
    const std::string lifetime = SavedFile::sealed(profile.serialised());
    startOn(lifetime + std::string(5'000'000, '?') + "\n", lifetime);
    EXPECT_TRUE(storage.files.contains("config.ini.bak"));
    EXPECT_TRUE(savedText("stardust1", "receipts") == receipts);
    // The very first receipt is asked for, which a list shortened from its front would have lost
    // first. False means that it is already recorded, so the pack is not granted again.
    EXPECT_FALSE(game().profile.recordReceipt(packs[0], "1700000000-0")) << "granted before";
}

TEST_F(DamagedFiles, EveryDamagedFileIsCopiedAsideBeforeItIsReplacedAndThePlayerIsToldOnce) {
    ASSERT_EQ(storage.files.size(), 6U); // Each file and its copy.
    // The copies are cut as well, so no file has a sound one beside it to be mended from.
    for (auto& [name, contents] : storage.files) contents.resize(contents.size() - 3);
    const auto damaged = storage.files;
    restart();
    for (const auto& [name, contents] : damaged) {
        EXPECT_TRUE(storage.files[name + ".bak"] == contents) << name;
        EXPECT_NE(storage.files[name], contents) << name;
    }
    ASSERT_TRUE(device().dialog());
    EXPECT_THAT(device().dialog()->text,
                testing::AllOf(testing::HasSubstr("damaged"), testing::HasSubstr("config.ini.bak"),
                               testing::HasSubstr("device.ini.bak"), testing::HasSubstr("iap_data.dat.bak")));
    // One answer must be enough for all three files; the steps after it give a second dialog time
    // to appear.
    session->answer(true);
    step(30);
    EXPECT_FALSE(device().dialog());

    restart();
    EXPECT_FALSE(device().dialog()) << "the files written are sound";
    EXPECT_EQ(storage.files.size(), 12U); // Each file, its copy, and what was found of each.
}

TEST_F(DamagedFiles, DamageThatStillParsesIsCopiedAsideToldAndWhatCanBeReadIsKept) {
    // Changes the first place where the text stands. If it stands nowhere, the expectation names
    // it before replace throws on npos.
    const auto changed = [&](const std::string& from, const std::string& to) {
        std::string damaged = whole;
        const std::size_t at = damaged.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return damaged.replace(at, from.size(), to);
    };
    const struct {
        const char* name;
        std::string damaged;
        // No copy lies beside these files, so a value that cannot be read falls to its default:
        // stardust=3r5 gives 0 and soundon=4 gives 1. A damaged key or a joined line still gives
        // its value, as stardusT=345 gives 345.
        Keys expected;
        int unlocked = 36;
    } cases[] = {
        {"a value that is not a number", changed("stardust=345", "stardust=3r5"), {{"stardust", 0}, {"rank", 12}}},
        {"a step that is not a number", changed("tutorialstep=10000", "tutorialstep=1000O"), {{"rank", 12}}},
        {"a count out of its range", changed("soundon=0", "soundon=4"), {{"soundon", 1}, {"stardust", 345}}},
        {"a version that no release wrote", changed("version=2", "version=0"), {{"version", 2}, {"rank", 12}}},
        {"a version that is not a number", changed("version=2", "version=\"2"), {{"version", 2}, {"rank", 12}}},
        {"a repeated key", changed("rank=12\n", "rank=12\nrank=3\n"), {{"stardust", 345}}},
        {"a repeated section", whole + "[game]\nsoundon=1\n", {{"rank", 12}, {"stardust", 345}}},
        {"an empty file", "", {{"rank", 1}}, 0},
        {"a damaged key", changed("stardust=345", "stardusT=345"), {{"stardust", 345}, {"rank", 12}}},
        {"a key with an equals sign in its name", changed("rank=12", "r=nk=12"), {{"rank", 12}}},
        {"two lines joined", changed("stardust=345\n", "stardust=345*"), {{"stardust", 345}, {"storystep", 1251}}},
        {"a key joined to its heading", changed("[game]\n", "[game]J"), {{"rateneveragainchecked", 1}, {"rank", 12}}},
        {"a damaged row of the collection", changed("Arcology,52,1,0", "Arcology,52,3,0"), {{"rank", 12}}, 35},
        {"a piece of a planet that is not a number", changed("planet4collectible1=103", "planet4collectible1=1#3"), {}},
    };
    for (const auto& [name, damaged, expected, unlocked] : cases) {
        SCOPED_TRACE(name);
        storage.files = {{"config.ini", damaged}};
        restart();
        EXPECT_TRUE(storage.files["config.ini.bak"] == damaged);
        ASSERT_TRUE(device().dialog());
        EXPECT_THAT(device().dialog()->text, testing::HasSubstr("config.ini.bak"));
        for (const auto& [key, value] : expected) EXPECT_EQ(saved(key), value) << key;
        EXPECT_EQ(game().profile.collection().unlockedCount(), unlocked);
        // The receipts must come through each of these damages unchanged; only the empty file has
        // none to keep.
        EXPECT_EQ(sectionOf(file(), "receipts"), damaged.empty() ? Texts{} : sectionOf(whole, "receipts"));

        restart();
        EXPECT_FALSE(device().dialog()) << "told once";
        EXPECT_FALSE(storage.files.contains("config.ini.bak2"));
    }
}

TEST_F(DamagedFiles, ALineWhoseHeadIsDamagedIsToldAndItsValueTakenBack) {
    const std::pair<std::string, int> lines[] = {{"stardust", 345}, {"rank", 12}, {"tutorialstep", 10000}};
    for (const auto& [key, value] : lines) {
        const std::string line = key + "=" + std::to_string(value);
        // Both line ends are part of the search, so that the line is not found inside a longer
        // one. If it is missing, npos + 1 wraps round to 0, which the assertion catches.
        const std::size_t at = whole.find("\n" + line + "\n") + 1;
        ASSERT_NE(at, 0U) << line;
        std::vector<std::string> damages;
        // Together with the marks inserted below this makes nine damages for each line: six that
        // overwrite its first character and three that push the line along.
        for (const char head : {'#', ';', ' ', '\t', '\r', '\n'})
            damages.push_back(std::string(whole).replace(at, 1, 1, head));
        for (const char* mark : {"#", ";", "# "}) damages.push_back(std::string(whole).insert(at, mark));
        for (const std::string& damaged : damages) {
            // The excerpt starts at the newline before the line, and PrintToString escapes control
            // characters, so that a tab and a line end can be told apart in the trace.
            SCOPED_TRACE(testing::PrintToString(damaged.substr(at - 1, line.size() + 3)));
            startOn(damaged);
            EXPECT_EQ(saved(key), value);
            EXPECT_TRUE(storage.files["config.ini.bak"] == damaged);
            ASSERT_TRUE(device().dialog());
            EXPECT_THAT(device().dialog()->text, testing::HasSubstr("config.ini.bak"));
            restart();
            EXPECT_FALSE(device().dialog()) << "told once";
            EXPECT_EQ(saved(key), value);
        }
    }
}

TEST_F(DamagedFiles, ALineJoinedToTheOneBeforeIsTakenBackWholeAndNoShorterKeyTakesItsEnd) {
    // With both keys taken out, the one place in the damaged text where "sectorscore=" still
    // stands is the end of "maxsectorscore=104000", which is joined to the rank by a stray X.
    Ini lacking(whole);
    lacking.erase("game", "sectorscore");
    lacking.erase("game", "maxsectorscore");
    std::string damaged = lacking.serialised();
    damaged.replace(damaged.find("\nrank=12\n"), 9, "\nrank=12Xmaxsectorscore=104000\n");
    startOn(damaged);
    EXPECT_EQ(saved("rank"), 12);
    EXPECT_EQ(state().Rank, 12);
    // It must be 0 and not 104000, which belongs to the longer key.
    EXPECT_EQ(saved("sectorscore"), 0);
    EXPECT_EQ(saved("maxsectorscore"), 111000);
    EXPECT_EQ(saved("totalscore"), 1234567);
    EXPECT_TRUE(storage.files["config.ini.bak"] == damaged);
    EXPECT_TRUE(device().dialog());
}

/// A profile that the game wrote holds every key that it writes. One that a player or a script wrote may lack any,
/// and is read as it stands.
TEST_F(DamagedFiles, AProfileThatLacksAKeyIsDamagedOnlyWhereTheGameWroteIt) {
    const auto without = [&](const std::string& key) {
        Ini lacking(whole);
        lacking.erase("game", key);
        return lacking.serialised();
    };
    const struct {
        const char* name;
        std::string contents;
        // Passed on as "alone": a save written by hand has no copy of the game's beside it.
        bool byHand;
        bool damaged;
    } cases[] = {
        {"the whole profile", whole, false, false},
        {"one without its stardust", without("stardust"), false, true},
        {"one without a key that is set at every start", without("storystepfinal"), false, true},
        {"a version 1 save of a few keys", "[game]\nversion=1\nrank=3\nstardust=50\n", true, false},
        {"a version 2 save of a few keys", "[game]\nversion=2\nrank=7\nstardust=500\n", true, false},
        {"a later version without its stardust", std::string(without("stardust")).replace(7, 9, "version=3"), false,
         true},
    };
    for (const auto& [name, contents, byHand, damaged] : cases) {
        SCOPED_TRACE(name);
        startOn(contents, std::nullopt, byHand);
        EXPECT_EQ(storage.files.contains("config.ini.bak"), damaged);
        EXPECT_EQ(device().dialog() != nullptr, damaged);
        // However few keys the file came with, the game writes its full set of 26.
        EXPECT_EQ(sectionOf(file(), "game").size(), 26U);
        restart();
        EXPECT_FALSE(device().dialog()) << "told once";
    }
}

/// One byte makes the version the game writes an older one. In a file that the game sealed that is damage, not a
/// save of an older game to bring down to its rank 5: with its copy or without, the player keeps rank 12.
TEST_F(DamagedFiles, AVersionThatADamagedByteMadeOlderTakesNoPlayerBack) {
    std::string older = whole;
    older.replace(older.find("version=2"), 9, "version=1");
    for (const bool alone : {false, true}) {
        SCOPED_TRACE(alone ? "alone" : "beside its copy");
        startOn(older, std::nullopt, alone);
        EXPECT_EQ(state().Rank, 12);
        EXPECT_EQ(state().StoryStep, 1251);
        EXPECT_EQ(saved("version"), 2);
        EXPECT_TRUE(storage.files.contains("config.ini.bak"));
        ASSERT_TRUE(device().dialog());
        // What the player is told is what the disk holds: all that was written, or all that could be read.
        EXPECT_THAT(device().dialog()->text, testing::HasSubstr(alone ? "kept all that it could read"
                                                                      : "put right, since the game keeps every save"));
    }
}

TEST_F(DamagedFiles, AReceiptUnderADamagedNameIsKept) {
    // The 20 characters are "[receipts]\n" and "stardust1", 11 and 9. This changes the fixture's
    // own text, which no other test sees, since GoogleTest makes a new fixture for each.
    startOn(whole.replace(whole.find("[receipts]\nstardust1"), 20, "[receipts]\nstardusu1"));
    EXPECT_FALSE(game().profile.recordReceipt(packs[0], "1700000100-2")) << "granted before";
    EXPECT_TRUE(storage.files.contains("config.ini.bak"));
}

TEST_F(DamagedFiles, ADamagedRowOfTheCollectionLeavesTheOthers) {
    // Eleven bytes replace eleven, so the rows around this one stay as they were. Without the copy
    // the row cannot be mended, and 35 of the 36 pieces remain.
    startOnAlone(whole.replace(whole.find("Arcology,52"), 11, "Arcol\xff|y?5?"));
    EXPECT_EQ(game().profile.collection().unlockedCount(), 35);
}

TEST_F(DamagedFiles, AnAbsurdValueCountsAsMissingAndNoOtherKeyChanges) {
    const struct {
        const char* section;
        const char* key;
        std::vector<std::string> values;
        // Where low and high are equal the key has one value to fall back to; for the others any
        // value within the range will do.
        double low;
        double high;
    } cases[] = {
        {"game", "stardust", {"-1", "-20", "nan", "inf", "1e999", "1e300", "12abc", ""}, 0, 0},
        {"game", "dailyprizenumber", {"9", "6"}, 0, 0},
        {"game", "tutorialstep", {"0", "10001"}, 101, 101},
        {"game", "storystep", {"3802"}, 0, 0},
        {"game", "soundon", {"2"}, 1, 1},
        {"game", "lastratingdate", {"-5", "1e300"}, 0, 0},
        {"planets", "planet2density", {"-3", "3", "1000"}, 0, 2},
        {"planets", "planet2pop", {"3"}, 0, 2},
        {"planets", "planet5detail", {"5"}, 0, 4},
        {"planets", "planet1skycolor", {"16777216", "-2"}, 0, 16777215},
        {"planets", "planet1bunkerbeaten", {"7"}, 0, 0},
    };
    for (const auto& [section, key, values, low, high] : cases) {
        for (const std::string& value : values) {
            SCOPED_TRACE(key + ("=" + value));
            file() = whole;
            relaunchWith(section, {{key, value}});
            EXPECT_GE(saved(key, section), low);
            EXPECT_LE(saved(key, section), high);

            // The sound text with just this key set to what the game wrote for it. Comparing the
            // full texts then shows a change to any other key.
            Ini expected(SavedFile::open(whole).text);
            expected.setText(section, key, savedText(key, section));
            EXPECT_EQ(SavedFile::open(file()).text, expected.serialised());
        }
    }
    relaunchWith("game", {{"rank", "0"}});
    EXPECT_EQ(state().Rank, 1);
}

TEST_F(DamagedFiles, OddValuesWithinRangeStillLeadToABattle) {
    const Keys cases[] = {
        {{"tutorialstep", 150}},
        {{"tutorialstep", 950}},
        {{"tutorialstep", 1250}},
        {{"tutorialstep", 1550}},
        {{"tutorialstep", 9999}},
        {{"rank", 7}, {"storystep", 747}},
        {{"rank", 2}, {"storystep", 3000}},
        {{"rank", 1e6}, {"stardust", 1e15}, {"totalscore", 1e15}, {"sectorscore", 1e15}},
    };
    for (const Keys& keys : cases) {
        launchVeteran(keys);
        // These values pass as readable, so nothing is put right at the start and the play itself
        // must find its way on. The bot has a limit of time, so a dead end fails with the room it
        // is stuck in.
        EXPECT_TRUE(PlainBot(*session).playUntil([this] { return game().in(room_game); }, seconds(1200)))
            << testing::PrintToString(keys) << " is stuck in " << room();
    }
}

TEST_F(DamagedFiles, AStepThatTheLessonFieldDoesNotKnowCanBeSkipped) {
    launchVeteran({{"tutorialstep", 555}});
    PlainBot bot(*session);
    ASSERT_TRUE(bot.playUntil([this] { return game().in(room_tutorial); }, seconds(10)));
    tap<rerunExitButton>();
    waitFor<exitTutorialYesButton>();
    tap<exitTutorialYesButton>();
    waitFor<exitTutorialOkayButton>();
    tap<exitTutorialOkayButton>();
    EXPECT_TRUE(bot.playUntil([this] { return game().in(room_game); }, seconds(1200)));
}

TEST_F(DamagedFiles, NoiseInEveryFileStillLeadsToTheMenu) {
    Random random(2);
    const auto files = storage.files;
    ASSERT_EQ(files.size(), 6U);
    for (int round = 0; round < 200; ++round) {
        storage.files = files;
        for (auto& [name, contents] : storage.files) {
            // Round 0 changes nothing and round 199 writes 199 random bytes into each of the six
            // files, some perhaps to the same place. The files are set back before each round, so
            // the noise does not pile up.
            for (int i = 0; i < round; ++i) contents[random.index(contents.size())] = char(random.whole(0, 255));
        }
        restart();
        ASSERT_EQ(room(), "room_menu") << "round " << round;
        // Not an exact 2, since noise can turn that digit into a higher one.
        ASSERT_GE(saved("version"), 2) << "round " << round;
    }
}

} // namespace
} // namespace game
