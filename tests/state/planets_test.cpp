/*
 * Checks how planets get their colours, names, numerals and collectible pieces. One test rolls
 * records directly from a seeded generator. The others start a game through the shared fixture,
 * then relaunch it with edited save keys, roll whole sectors or click the preview. They compare
 * the planets in memory with the text of the save, so a launch has to come before any relaunch or
 * state lookup.
 */
#include "campaign/planets.h"
#include "state/planets.h"
#include "state/profile_fixture.h"

#include <set>

namespace game {
namespace {

using testing::ElementsAre;

using PlanetRollTest = ProfileFixture;

TEST_F(PlanetRollTest, RollsCoverTheTablesAndPairEachNightColourWithItsDay) {
    std::set<std::pair<Colour, Colour>> grounds, trees, groundWithTrees;
    std::set<int> skies, details, pops, densities;
    std::set<std::string> names, numerals;
    Random random(1);
    // The fixed seed makes the result repeatable, and 2000 rolls leave ample room for each of the
    // 65 names to turn up.
    for (int i = 0; i < 2000; ++i) {
        const PlanetRecord planet = rollPlanet(random);
        grounds.emplace(planet.GroundColor, planet.GroundColorDay);
        trees.emplace(planet.TreeColor, planet.TreeColorDay);
        groundWithTrees.emplace(planet.GroundColor, planet.TreeColor);
        skies.insert(planet.SkyColor);
        details.insert(planet.DetailSprite);
        pops.insert(planet.Pop);
        densities.insert(planet.Density);
        names.insert(planet.Name);
        numerals.insert(planet.Number);
    }
    const std::set<std::pair<Colour, Colour>> pairs{
        {1652505, 32768}, {1644855, 119}, {3611161, 13061964}, {1650231, 23936}, {3610925, 8388692}};
    EXPECT_EQ(grounds, pairs);
    // A night colour matched with the wrong day colour, such as 1652505 with 119, would add a
    // sixth pair and fail.
    EXPECT_EQ(trees, pairs);
    // Ground and trees are picked independently, so 5 grounds times 5 trees gives 25 combinations.
    EXPECT_EQ(groundWithTrees.size(), 25U);
    EXPECT_THAT(skies, ElementsAre(48127, 65280, 4325631, 11010303, 16776960));
    EXPECT_THAT(details, ElementsAre(0, 1, 2, 3, 4));
    EXPECT_THAT(pops, ElementsAre(0, 1, 2));
    EXPECT_THAT(densities, ElementsAre(0, 1, 2));
    EXPECT_EQ(names.size(), 65U);
    EXPECT_EQ(numerals.size(), 10U);
}

TEST_F(PlanetRollTest, AStartRollsOnlyWhatIsMissing) {
    launch();
    // Taken before the relaunch, so comparing the whole section later also proves that no unlisted
    // key changed.
    Texts expected = sectionOf(file(), "planets");
    relaunchWith("planets", {{"planet3pop", "(absent)"},
                             {"number1", "-1"},
                             {"planet4treecolor", "3611161"},
                             {"planet4treecolorday", "(absent)"}});
    // The rerolled values are random, so the expectation takes them from the running state.
    expected["planet3pop"] = std::to_string(state().Planet(3).Pop);
    expected["number1"] = state().Planet(1).Number;
    expected["planet4treecolor"] = "3611161";
    // The day colour follows from the stored night colour: 3611161 is paired with 13061964.
    expected["planet4treecolorday"] = "13061964";
    EXPECT_EQ(sectionOf(file(), "planets"), expected);
    // Needed because an unrolled "-1" would match itself in the comparison above.
    EXPECT_THAT(PlanetNumber, testing::Contains(state().Planet(1).Number));
}

TEST_F(PlanetRollTest, CertainNamesAlwaysCarryTheirPiece) {
    const struct {
        std::vector<std::string> names;
        const char* kind;
        int art;
    } groups[] = {
        {{"Cornaria", "Fortuna"}, "jet", 105},
        {{"Saucer", "Palnon"}, "jet", 107},
        {{"Lud", "Calla", "Gilead", "Tullen"}, "building", 58},
        {{"Tannhauser"}, "building", 59},
        {{"Tiroll", "Optera"}, "chopper", 89},
        {{"Epyon", "Gundana"}, "jet", 109},
        {{"Undomiel", "Ithil"}, "building", 60},
        {{"Qo'yeS", "Betazid", "Genesis", "Ceti Alpha"}, "jet", 111},
        {{"Yaven", "Besbin"}, "jet", 113},
        {{"Wright", "Dezaduzor", "Obsidium"}, "building", 61},
        {{"Capmon"}, "chopper", 91},
        {{"Dwarff"}, "tree", 68},
        {{"Smog"}, "chopper", 93},
        {{"Haven", "smog", "CetiAlpha", ""}, "tree", 65}, // These keep what was stored.
    };
    launch();
    for (const auto& [names, kind, art] : groups) {
        for (const std::string& name : names) {
            // Storing tree 65 each time shows that a listed name overrides the saved piece.
            // Matching is exact: "Smog" gives chopper 93, while "smog" keeps tree 65.
            relaunchWith("planets", {{"name2", name}, {"planet2collectible0", "tree"}, {"planet2collectible1", "65"}});
            EXPECT_EQ(state().Planet(2).Collectible, pieceWithArt(art)) << name;
            EXPECT_EQ(savedText("planet2collectible0"), kind) << name;
            EXPECT_EQ(saved("planet2collectible1", "planets"), art) << name;
        }
    }
    // The rows above, without the last, hold 27 names, so a new special name in the table fails
    // here until it gets a row.
    EXPECT_EQ(std::ranges::count_if(PlanetName, determine_unique_collectible), 27);
}

TEST_F(PlanetRollTest, OneOtherPlanetInTenDrawsAPieceWithEachKindAsLikely) {
    launch();
    double planets = 0;
    std::map<PieceKind, int> kinds;
    std::set<int> arts;
    for (int sector = 0; sector < 2000; ++sector) {
        rollSector(game());
        for (const PlanetRecord& planet : state().Planets) {
            // These planets have a fixed piece, which would distort both the rate and the set of
            // arts.
            if (determine_unique_collectible(planet.Name)) continue;
            ++planets;
            if (!planet.Collectible) continue;
            ++kinds[planet.Collectible->kind];
            arts.insert(planet.Collectible->art);
        }
    }
    EXPECT_THAT(arts, ElementsAre(50, 51, 52, 53, 54, 55, 56, 57, 65, 66, 67, 85, 87, 101, 103));
    // One in ten split over four kinds is 0.025 each, so rates from 0.017 to 0.033 pass.
    for (const auto& [kind, drawn] : kinds) EXPECT_NEAR(drawn / planets, 1.0 / 40, 0.008);
}

TEST_F(PlanetRollTest, AStoredNumberIsFinalAndOneOutsideTheCatalogueMeansNoPiece) {
    launch();
    // "101.5" must not be rounded to the valid art 101, and "1e300" is far beyond the range of an
    // int.
    for (const char* art : {"0", "84", "-7", "1e300", "101.5"}) {
        relaunchWith("planets", {{"name1", "Haven"}, {"planet1collectible0", "jet"}, {"planet1collectible1", art}});
        EXPECT_EQ(state().Planet(1).Collectible, nullptr) << art;
        EXPECT_EQ(savedText("planet1collectible1"), art);
    }
    // Unlike -7, -1 asks for a new roll. The result may still be no piece, so only the sign is
    // checked.
    relaunchWith("planets", {{"planet1collectible1", "-1"}});
    EXPECT_GE(saved("planet1collectible1", "planets"), 0);
}

TEST_F(PlanetRollTest, ThePalettePreviewRollsLooksInMemoryOnly) {
    launchVeteran();
    open(room_options);
    // Captured before the edits below, so the final comparison covers them as well as the rolls.
    const std::string before = file();
    state().Planet(1).BunkerBeaten = true;
    state().Planet(1).Collectible = pieceWithArt(65);
    const auto& preview = game().create<colorTEST>({700, 80});

    std::set<std::string> names, numerals;
    for (int i = 0; i < 200; ++i) {
        // Each release on the preview rolls new looks for the planets.
        session->send(Input::release(preview.position));
        for (const PlanetRecord& planet : state().Planets) {
            names.insert(planet.Name);
            numerals.insert(planet.Number);
        }
    }
    // The preview draws from the first 40 names and eight numerals, fewer than the 65 and 10 that
    // a full roll reaches.
    EXPECT_EQ(names, std::set<std::string>(PlanetName.begin(), PlanetName.begin() + 40));
    EXPECT_THAT(numerals, ElementsAre("I", "II", "III", "IV", "V", "VI", "VII", "VIII"));
    EXPECT_TRUE(state().Planet(1).BunkerBeaten);
    EXPECT_EQ(state().Planet(1).Collectible, pieceWithArt(65));
    EXPECT_EQ(drawsOf(spr_planetBody).at(0).tint, state().Planet(1).GroundColorDay);
    EXPECT_EQ(file(), before);
}

} // namespace
} // namespace game
