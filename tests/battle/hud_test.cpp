#include "battle/hud/bonus_star.h"
#include "battle/hud/floating_score.h"
#include "battle/landscape/ground.h"
#include "battle/night_test.h"
#include "battle/targets/bunker.h"
#include "platform/sdl/window.h"

#include <SDL_image.h>
#include <cstring>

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
        EXPECT_LE(plate->box.left, figures.left - 3);
        EXPECT_GE(plate->box.right, figures.right + 3);
        EXPECT_LE(plate->box.top, figures.top);
        EXPECT_GE(plate->box.bottom, figures.bottom);
        EXPECT_LT(number.style.alpha, 1);
        EXPECT_DOUBLE_EQ(plate->alpha, number.style.alpha);
        // A newer number's plate lies over the older numbers, so that in a pile each reads on its own.
        EXPECT_GT(at - 3, previousText);
        previousText = at;
    }
}

/// Renders a frame's drawing, or the same without one sprite, and reads its pixels back.
class Camera {
public:
    std::vector<Uint8> pixels(std::span<const Draw> draws, const Sprite* leftOut = nullptr) {
        std::vector<Draw> kept;
        for (const Draw& draw : draws) {
            const auto* each = std::get_if<SpriteDraw>(&draw);
            if (!each || each->sprite != leftOut) kept.push_back(draw);
        }
        const std::filesystem::path file = std::filesystem::temp_directory_path() / "cometide-hud-test.png";
        window.saveScreenshot(kept, file);
        SDL_Surface* loaded = IMG_Load(file.c_str());
        std::filesystem::remove(file);
        if (!loaded) throw std::runtime_error("no screenshot");
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(loaded);
        std::vector<Uint8> result(static_cast<std::size_t>(zoom * screenWidth * zoom * screenHeight * 3));
        for (int row = 0; row < zoom * screenHeight; ++row) {
            std::memcpy(result.data() + static_cast<std::ptrdiff_t>(row) * zoom * screenWidth * 3,
                        static_cast<Uint8*>(rgb->pixels) + static_cast<std::ptrdiff_t>(row) * rgb->pitch,
                        static_cast<std::size_t>(zoom * screenWidth * 3));
        }
        SDL_FreeSurface(rgb);
        return result;
    }

    /// How much two renderings differ over an area, from 0 to 255.
    static double difference(const std::vector<Uint8>& one, const std::vector<Uint8>& other, const Rect& area) {
        double sum = 0;
        int count = 0;
        for (int y = static_cast<int>(area.top * zoom); y < static_cast<int>(area.bottom * zoom); ++y) {
            for (int x = static_cast<int>(area.left * zoom); x < static_cast<int>(area.right * zoom); ++x) {
                for (int channel = 0; channel < 3; ++channel) {
                    const std::size_t at = static_cast<std::size_t>((y * zoom * screenWidth + x) * 3 + channel);
                    sum += std::abs(one[at] - other[at]);
                    ++count;
                }
            }
        }
        return sum / count;
    }

private:
    static constexpr int zoom = 2;
    sdl::Window window{{.assets = assetFolder(),
                        .mode = sdl::Window::Mode::offscreen,
                        .width = zoom * screenWidth,
                        .height = zoom * screenHeight}};
};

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
    const auto seen = camera.pixels(session->app().draws());
    const auto without = camera.pixels(session->app().draws(), &spr_bunker);
    // Where each overlaps the bunker's foot, which stands on the lowest ground there is.
    const Rect underDial{dialCentre.x - 20, groundLevel - 20, dialCentre.x + 20, groundLevel - 4};
    const Rect underCaption{BonusSlot::place.x - 30, groundLevel - 20, BonusSlot::place.x + 30, groundLevel - 6};
    for (const Rect& area : {underDial, underCaption}) {
        EXPECT_GT(Camera::difference(seen, without, area), 15) << area.left;
    }
}

} // namespace
} // namespace game
