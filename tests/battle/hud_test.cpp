#include "battle/combos/combo_effect.h"
#include "battle/hud/bonus_star.h"
#include "battle/hud/floating_score.h"
#include "battle/hud/score.h"
#include "battle/landscape/ground.h"
#include "battle/night_test.h"
#include "battle/outcome/doubling.h"
#include "battle/powers/moonfall.h"
#include "battle/stars/star_effects.h"
#include "battle/targets/bunker.h"
#include "battle/targets/firework.h"
#include "battle/targets/tree.h"
#include "shared/buried_plates.h"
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

/// Where a number's plate is drawn in a frame: its left cap stands at its box's top left corner.
std::ptrdiff_t plateIndex(std::span<const Draw> draws, const FloatingScore& number) {
    const Rect box = number.drawnBox();
    const auto found = std::ranges::find_if(draws, [&](const Draw& draw) {
        const auto* cap = std::get_if<SpriteDraw>(&draw);
        return cap && cap->frame == 0 &&
               (cap->sprite == &spr_miniscorePlate || cap->sprite == &spr_miniscoreComboPlate ||
                cap->sprite == &spr_miniscoreMoonPlate) &&
               std::abs(cap->placement.position.x - box.left) < 1e-6 &&
               std::abs(cap->placement.position.y - cap->sprite->origin.y - box.top) < 1e-6;
    });
    return found - draws.begin();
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
    }
}

TEST_F(Hud, NumbersThatRiseTogetherStayReadableAndClearOfTheBonusStarsCaption) {
    beginBareNight();
    the<bonusStar>().refill();
    const Rect caption = *the<bonusStar>().caption();
    // A row of targets under the caption goes up at once, a combo lands among them, and more follow.
    const auto burst = [this](std::span<const std::pair<int, bool>> payouts) {
        for (std::size_t i = 0; i < payouts.size(); ++i) {
            put<miniscore>({320.0 + 9 * static_cast<double>(i), BonusSlot::place.y - 50}, payouts[i].first,
                           payouts[i].second);
        }
    };
    const std::pair<int, bool> first[] = {{10, false},  {10, false}, {50, false},  {50, true}, {10, false},
                                          {100, false}, {10, false}, {300, false}, {50, true}, {10, false}};
    const std::pair<int, bool> second[] = {{10, false}, {50, true}, {10, false}, {10, false}};
    burst(first);
    // Beside the crowd, a combo in no one's way, and a plain number after it.
    put<miniscore>({580, BonusSlot::place.y - 50}, 1000, true);
    put<miniscore>({700, BonusSlot::place.y - 50}, 10, false);
    step(4);
    burst(second);
    int loneSeen = 0;
    for (int frame = 0; count<miniscore>() > 0; ++frame) {
        SCOPED_TRACE(frame);
        step();
        const std::span<const Draw> draws = session->app().draws();
        const std::vector<Rect> plates = plateBoxes(draws);
        ASSERT_EQ(std::ssize(plates), count<miniscore>());
        // Too many for the room there is: those that show are at most a quarter under the ones drawn after them.
        for (std::size_t i = 0; i < plates.size(); ++i) {
            EXPECT_FALSE(plates[i].overlaps(caption)) << i;
            double hidden = 0;
            for (std::size_t j = i + 1; j < plates.size(); ++j) {
                const Rect& over = plates[j];
                hidden += std::max(0.0, std::min(over.right, plates[i].right) - std::max(over.left, plates[i].left)) *
                          std::max(0.0, std::min(over.bottom, plates[i].bottom) - std::max(over.top, plates[i].top));
            }
            EXPECT_LE(hidden, plates[i].width() * plates[i].height() / 4) << i;
        }
        // A combo's plate in no one's way comes after the plain ones, so that not even a plate's edge lies on it.
        // One that had to go under others lies under them, as any number does.
        const auto lone = std::ranges::find_if(draws, [](const Draw& draw) {
            const auto* text = std::get_if<TextDraw>(&draw);
            return text && text->text == "1000";
        });
        if (lone == draws.end()) continue;
        const std::optional<Plate> plate = plateUnder(draws, static_cast<std::size_t>(lone - draws.begin()));
        ASSERT_TRUE(plate);
        ASSERT_EQ(plate->sprite, &spr_miniscoreComboPlate);
        EXPECT_EQ(std::ranges::count_if(lone - 3, draws.end(),
                                        [](const Draw& draw) {
                                            const auto* sprite = std::get_if<SpriteDraw>(&draw);
                                            return sprite && sprite->sprite == &spr_miniscorePlate;
                                        }),
                  0);
        ++loneSeen;
    }
    EXPECT_GT(loneSeen, seconds(0.5));
}

/// A still field kept stocked with targets, an explosion among them twice a second, and the moon falling into them.
/// After each frame it hands over the numbers on the screen, oldest first.
class CrowdedNight : public Hud {
protected:
    static constexpr int stocked = 150;

    void play(const std::function<void(std::span<const FloatingScore* const>)>& eachFrame, bool bright = true) {
        state().Bright = bright;
        beginBareNight();
        the<bonusStar>().refill();
        const auto anywhere = [this] { return Vec2{random().real(80, 720), random().real(250, groundLevel)}; };
        for (int frame = 0; frame < seconds(9); ++frame) {
            for (int count = this->count<destructible>(); count < stocked; ++count) {
                if (count % 4 == 0) put<loneBuilding>(anywhere());
                else put<tree>(anywhere());
            }
            if (frame % 15 == 0) put<explosion>(anywhere(), StarColour::red);
            if (frame == seconds(1)) put<fallenMoon>({300, -550});
            step();
            scored += stocked - count<destructible>(); // Nothing leaves the still field but by a blow.
            std::vector<const FloatingScore*> numbers;
            for (const FloatingScore& number : game().all<FloatingScore>()) numbers.push_back(&number);
            eachFrame(numbers);
        }
    }

    Random& random() { return game().random; }

    int scored = 0; ///< Targets that paid out, each asking for a number of its own.
};

TEST_F(CrowdedNight, NoNumberIsEverDrawnOverOneMadeBeforeIt) {
    bool moonSeen = false;
    int frame = 0;
    std::vector<std::string> covered;
    play([&](std::span<const FloatingScore* const> numbers) {
        ++frame;
        const std::span<const Draw> draws = session->app().draws();
        for (std::size_t newer = 0; newer < numbers.size(); ++newer) {
            const auto drawn = plateIndex(draws, *numbers[newer]);
            ASSERT_LT(drawn, std::ssize(draws));
            // The moon's stands in front of them all.
            if (dynamic_cast<const miniscoreMoon*>(numbers[newer])) {
                moonSeen = true;
                continue;
            }
            for (std::size_t older = 0; older < newer; ++older) {
                if (numbers[newer]->drawnBox().overlaps(numbers[older]->drawnBox()) &&
                    drawn > plateIndex(draws, *numbers[older])) {
                    covered.push_back(testing::PrintToString(frame) + ": " +
                                      testing::PrintToString(numbers[newer]->points()) + " over " +
                                      testing::PrintToString(numbers[older]->points()));
                }
            }
        }
    });
    EXPECT_TRUE(moonSeen);
    EXPECT_THAT(covered, testing::IsEmpty()) << covered.size() << " times";
}

TEST_F(CrowdedNight, NothingIsDrawnOverTheMoonsNumberWhileItShows) {
    const std::array plates{&spr_miniscorePlate, &spr_miniscoreComboPlate, &spr_miniscoreMoonPlate};
    for (const bool bright : {true, false}) {
        SCOPED_TRACE(bright ? "bright" : "dim");
        launchVeteran();
        int frames = 0;
        std::vector<std::string> over;
        play(
            [&](std::span<const FloatingScore* const> numbers) {
                const auto moon = std::ranges::find_if(
                    numbers, [](const FloatingScore* each) { return dynamic_cast<const miniscoreMoon*>(each); });
                if (moon == numbers.end()) return;
                ++frames;
                const Rect box = (*moon)->drawnBox();
                const std::span<const Draw> draws = session->app().draws();
                // Its plate's left cap, and after the plate its text.
                const auto start = std::ranges::find_if(draws, [&](const Draw& draw) {
                    const auto* cap = std::get_if<SpriteDraw>(&draw);
                    return cap && cap->sprite == &spr_miniscoreMoonPlate && cap->frame == 0;
                });
                ASSERT_NE(start, draws.end());
                ASSERT_LT(start + 3, draws.end());
                ASSERT_TRUE(std::holds_alternative<TextDraw>(start[3]));
                for (auto draw = start + 4; draw != draws.end(); ++draw) {
                    std::optional<Rect> drawn;
                    std::string what;
                    if (const auto* text = std::get_if<TextDraw>(&*draw)) {
                        drawn = layOutInRealFont(*text).box;
                        what = text->text;
                    } else if (const auto* sprite = std::get_if<SpriteDraw>(&*draw);
                               sprite && std::ranges::find(plates, sprite->sprite) != plates.end()) {
                        drawn = Shape::box(sprite->sprite->area()).placed(sprite->placement).bounds();
                        what = sprite->sprite->name;
                    }
                    if (drawn && drawn->overlaps(box)) {
                        over.push_back(std::to_string(frames) + ": " + what);
                        break; // One for each frame.
                    }
                }
            },
            bright);
        EXPECT_GT(frames, seconds(3)); // It rises and fades, whole.
        EXPECT_THAT(over, testing::IsEmpty()) << over.size() << " of " << frames << " frames";
    }
}

// Far more targets go up than there is room for numbers, but each that finds a place where it can be read shows.
// What the crowd shows is bounded from below by counting how many numbers were asked for and how many were seen.
TEST_F(CrowdedNight, EveryNumberThatHasRoomToBeReadShows) {
    std::map<const FloatingScore*, double> fading; // Its alpha when last seen.
    int shown = 0;
    play([&](std::span<const FloatingScore* const> numbers) {
        std::map<const FloatingScore*, double> seen;
        for (const FloatingScore* number : numbers) {
            const auto before = fading.find(number);
            // An alpha that rose again is a new number in a used place.
            if (before == fading.end() || before->second < number->alpha) ++shown;
            seen[number] = number->alpha;
        }
        fading = std::move(seen);
    });
    ASSERT_GT(scored, 1000);
    // Just under what these rules show here, 483 of 1260. A search that looked at fewer places under the numbers
    // in the way, or not so deep under them, would show some 470, and one that never went under them some 380.
    EXPECT_GE(shown, 476) << "of " << scored + 1;
}

TEST_F(CrowdedNight, EveryNumberIsDrawnNearWhereItWasMadeAndRisesStraightUp) {
    constexpr double reach = 40;
    std::map<const FloatingScore*, Vec2> offsets; // From where it is to where it is drawn, when first seen.
    int far = 0;
    int moved = 0;
    play([&](std::span<const FloatingScore* const> numbers) {
        std::map<const FloatingScore*, Vec2> seen;
        for (const FloatingScore* number : numbers) {
            const Vec2 offset = number->drawnAt() - number->position;
            const auto before = offsets.find(number);
            const Vec2 first = before == offsets.end() ? offset : before->second;
            seen[number] = first;
            far += std::hypot(offset.x, offset.y) > reach + 1e-6 ? 1 : 0;
            moved += distance(offset, first) > 1e-9 ? 1 : 0;
        }
        offsets = std::move(seen); // Addresses of the gone may be reused.
    });
    EXPECT_EQ(far, 0) << "frames in which a number stood too far from where it was made";
    EXPECT_EQ(moved, 0) << "frames in which a number moved otherwise than it rises";
}

TEST_F(Hud, TheScoresShadeGoesWithTheScoreAtDawn) {
    beginNight();
    step();
    ASSERT_FALSE(drawsOf(spr_scoreShade).empty());
    bringDawn();
    ASSERT_LT(stepUntil([this] { return count<score>() == 0; }, seconds(5)), seconds(5));
    step(seconds(1));
    EXPECT_EQ(count<scoreShade>(), 0);
    EXPECT_TRUE(drawsOf(spr_scoreShade).empty());
}

TEST_F(Hud, TheSuccessFlashAndItsCheckMarksStandUnderTheScoresWords) {
    beginNight();
    state().ObjectiveScore = 100;
    step();
    state().Score = 150;
    std::size_t marksSeen = 0;
    for (int frame = 0; frame < seconds(4); ++frame) {
        SCOPED_TRACE(frame);
        step();
        ASSERT_THAT(texts(), testing::Contains(testing::StartsWith("SCORE: ")));
        EXPECT_THAT(spritesOverText("SCORE: "),
                    testing::Not(testing::Contains(testing::AnyOf(&spr_bigCheckMark, &spr_successFlash))));
        marksSeen += drawsOf(spr_bigCheckMark).size();
    }
    EXPECT_GT(marksSeen, 0);
}

TEST_F(Hud, TheCountdownAndTheScoreStandOnAShadeOverEveryBurstBehindThem) {
    beginNight();
    remove<spawnControl, star, terrain, nightfall>();
    for (double x = -96; x < 900; x += tileSize) put<Surface>({x, groundLevel}, flat);
    setGroundSpeed(the<Surface>(), 0);
    state().ObjectiveTimer = 15; // The countdown at its largest.
    put<comboEffect>({700, groundLevel}, StarColour::blue, 0);
    put<comboEffect>({640, groundLevel}, StarColour::red, 0);
    put<explosion>({660, groundLevel - 30}, StarColour::yellow);
    put<fireworkExplosion>({720, groundLevel - 20});
    const std::array bursts{&spr_comboEffect, &spr_comboBlueCrystal, &spr_starExplosionFlash, &spr_fireworkExplosion,
                            &infoOf(StarColour::yellow).explosion};
    for (int frame = 0; frame < 20; ++frame) {
        SCOPED_TRACE(frame);
        step();
        const std::span<const Draw> draws = session->app().draws();
        const auto shade = std::ranges::find_if(draws, [](const Draw& draw) {
            const auto* sprite = std::get_if<SpriteDraw>(&draw);
            return sprite && sprite->sprite == &spr_scoreShade;
        });
        ASSERT_NE(shade, draws.end());
        for (auto draw = shade; draw != draws.end(); ++draw) {
            const auto* sprite = std::get_if<SpriteDraw>(&*draw);
            EXPECT_FALSE(sprite && std::ranges::find(bursts, sprite->sprite) != bursts.end()) << sprite->sprite->name;
            if (const auto* text = std::get_if<TextDraw>(&*draw); text && text->at.x >= 600) {
                // The countdown's words and the score's lie inside the shade, clear of its soft edge.
                const Rect words = layOutInRealFont(*text).box;
                const Rect under = spr_scoreShade.area().moved(std::get<SpriteDraw>(*shade).placement.position);
                EXPECT_GE(words.left, under.left + 12) << text->text;
                EXPECT_GE(words.top, under.top + 12) << text->text;
                EXPECT_LE(words.bottom, under.bottom - 12) << text->text;
            }
        }
    }
}

TEST_F(Hud, ANumberWithNothingInItsWayIsDrawnWhereItWasMade) {
    beginBareNight();
    put<miniscore>({200, 300}, 10, false);
    put<miniscore>({600, 300}, 50, true);
    step(5);
    for (const miniscore& number : game().all<miniscore>()) {
        const auto drawn = std::ranges::find_if(session->app().draws(), [&](const Draw& draw) {
            const auto* text = std::get_if<TextDraw>(&draw);
            return text && text->at.x == number.position.x;
        });
        ASSERT_NE(drawn, session->app().draws().end());
        EXPECT_EQ(std::get<TextDraw>(*drawn).at.y, number.position.y);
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

TEST_F(Hud, TheCelebrationsPromptReadsOverAFireworkBurstingBehindIt) {
    beginNight();
    open(room_double);
    step();
    remove<fireworkExplosion>();
    const Vec2 prompt = the<scoreDoubled>().position.moved(0, 208);
    put<fireworkExplosion>(prompt);
    step(12); // In full bloom.

    Camera camera;
    const Shot seen = camera.shoot(session->app().draws());
    const Shot without = camera.shoot(session->app().draws(),
                                      [](const SpriteDraw& each) { return each.sprite == &spr_fireworkExplosion; });
    const Rect words{prompt.x - 60, prompt.y - 4, prompt.x + 60, prompt.y + 8};
    EXPECT_LT(seen.difference(without, words), 2.5);
}

} // namespace
} // namespace game
