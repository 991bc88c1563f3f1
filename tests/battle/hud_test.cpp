#include "battle/hud/bonus_star.h"
#include "battle/hud/floating_score.h"
#include "battle/landscape/ground.h"
#include "battle/night_test.h"
#include "battle/targets/bunker.h"
#include "support/camera.h"

namespace game {
namespace {

class Hud : public NightTest {};

struct Plate {
    const Sprite* sprite;
    Rect box;
    double alpha;
};

/// The three pieces drawn just before a text, put together.
std::optional<Plate> plateUnder(std::span<const Draw> draws, std::size_t text) {
    if (text < 3) return std::nullopt;
    std::array<const SpriteDraw*, 3> pieces{};
    for (std::size_t i = 0; i < 3; ++i) {
        pieces.at(i) = std::get_if<SpriteDraw>(&draws[text - 3 + i]);
        if (!pieces.at(i) || pieces.at(i)->sprite != pieces[0]->sprite || pieces.at(i)->frame != static_cast<int>(i))
            return std::nullopt;
    }
    const Sprite& sprite = *pieces[0]->sprite;
    const double top = pieces[0]->placement.position.y - sprite.origin.y;
    return Plate{
        &sprite,
        {pieces[0]->placement.position.x, top, pieces[2]->placement.position.x + sprite.width, top + sprite.height},
        pieces[1]->alpha};
}

/// A plate reaches past a number's figures on either side, and over their height.
void expectFramed(const Plate& plate, const Rect& figures) {
    EXPECT_LE(plate.box.left, figures.left - 3);
    EXPECT_GE(plate.box.right, figures.right + 3);
    EXPECT_LE(plate.box.top, figures.top);
    EXPECT_GE(plate.box.bottom, figures.bottom);
}

TEST_F(Hud, EachFloatingNumberStandsOnAPlateOfItsOwnAndACombosIsFramed) {
    beginBareNight();
    const std::pair<int, bool> payouts[] = {{10, false}, {300, false}, {50, true}, {1000, true}, {100, false}};
    for (const auto& [points, combo] : payouts) put<miniscore>({400, 300}, points, combo);
    step(seconds(0.5) + 10); // Well into the fade.

    const std::span<const Draw> draws = session->app().draws();
    std::size_t previousText = 0;
    for (const auto& [points, combo] : payouts) {
        SCOPED_TRACE(points);
        const auto text = std::ranges::find_if(draws, [&](const Draw& draw) {
            const auto* each = std::get_if<TextDraw>(&draw);
            return each && each->text == std::to_string(points);
        });
        ASSERT_NE(text, draws.end());
        const auto at = static_cast<std::size_t>(text - draws.begin());
        const std::optional<Plate> plate = plateUnder(draws, at);
        ASSERT_TRUE(plate);
        EXPECT_EQ(plate->sprite, combo ? &spr_miniscoreComboPlate : &spr_miniscorePlate);

        const TextDraw& number = std::get<TextDraw>(*text);
        const Rect figures = layOutInRealFont(number).box;
        expectFramed(*plate, figures);
        EXPECT_LT(number.style.alpha, 1);
        EXPECT_DOUBLE_EQ(plate->alpha, number.style.alpha);
        // A newer number's plate lies over the older numbers, so that in a pile each reads on its own.
        EXPECT_GT(at - 3, previousText);
        previousText = at;
    }
}

TEST_F(Hud, TheMoonsNumberHasAPlateAndEveryNumberStandsWholeOnTheScreen) {
    struct Row {
        double x;
        bool moon;
        double writtenAt; ///< Where the number's text is drawn from; unmoved away from the edges.
    };
    for (const Row& row :
         {Row{400, true, 400}, {10, true, -1}, {-30, true, -1}, {795, true, -1}, {300, false, 300}, {790, false, -1}}) {
        SCOPED_TRACE(testing::Message() << row.x << (row.moon ? " moon" : " plain"));
        startAfresh();
        if (row.moon) put<miniscoreMoon>({row.x, 280}, 5000);
        else put<miniscore>({row.x, 280}, 300, false);
        step();

        const std::span<const Draw> draws = session->app().draws();
        const auto text = std::ranges::find_if(draws, [&](const Draw& draw) {
            const auto* each = std::get_if<TextDraw>(&draw);
            return each && (each->text == "5000" || each->text == "300");
        });
        ASSERT_NE(text, draws.end());
        const std::optional<Plate> plate = plateUnder(draws, static_cast<std::size_t>(text - draws.begin()));
        ASSERT_TRUE(plate);
        EXPECT_EQ(plate->sprite, row.moon ? &spr_miniscoreMoonPlate : &spr_miniscorePlate);
        const TextDraw& number = std::get<TextDraw>(*text);
        const Rect figures = layOutInRealFont(number).box;
        expectFramed(*plate, figures);
        EXPECT_GE(plate->box.left, 0);
        EXPECT_LE(plate->box.right, screenWidth);
        if (row.writtenAt >= 0) {
            EXPECT_DOUBLE_EQ(number.at.x, row.writtenAt);
        }
    }
}

TEST_F(Hud, ATargetBehindTheDialOrTheBonusStarsCaptionShowsThroughThem) {
    beginNight();
    // The night's opening veil would hide the bunker from everything, the dial included.
    remove<spawnControl, star, terrain, nightfall>();
    for (double x = -96; x < 900; x += tileSize) put<Surface>({x, groundLevel}, flat);
    setGroundSpeed(the<Surface>(), 0);
    the<bonusStar>().refill();
    for (const double x : {BonusSlot::place.x, dialCentre.x}) put<bunker>({x, groundLevel});
    step(2);

    Camera camera;
    const Shot seen = camera.shoot(session->app().draws());
    const Shot without =
        camera.shoot(session->app().draws(), [](const SpriteDraw& each) { return each.sprite == &spr_bunker; });
    // Where each overlaps the bunker's foot, which stands on the lowest ground there is.
    const Rect underDial{dialCentre.x - 20, groundLevel - 20, dialCentre.x + 20, groundLevel - 4};
    const Rect underCaption{BonusSlot::place.x - 30, groundLevel - 20, BonusSlot::place.x + 30, groundLevel - 6};
    for (const Rect& area : {underDial, underCaption}) {
        EXPECT_GT(seen.difference(without, area), 15) << area.left;
    }
}

} // namespace
} // namespace game
