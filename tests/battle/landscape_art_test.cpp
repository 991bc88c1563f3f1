#include "battle/landscape/ground.h"
#include "battle/night_test.h"
#include "battle/targets/tree.h"
#include "state/planets.h"
#include "support/baked_frame.h"
#include "support/camera.h"

#include <gmock/gmock.h>

#include <cmath>
#include <optional>

// The night tints the ground and the trees with very dark colours, often the same one, so the greys they are
// painted in are all that sets them apart.
namespace game {
namespace {

/// A baked frame's greys.
class Frame : public BakedFrame {
public:
    using BakedFrame::BakedFrame;

    double grey(int x, int y) const {
        const SDL_Color colour = at(x, y);
        return (colour.r + colour.g + colour.b) / 3.0;
    }
    double cover(int x, int y) const { return at(x, y).a / 255.0; }

    /// The mean grey of what is painted, weighed by its cover.
    double meanGrey() const {
        double sum = 0;
        double weight = 0;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                sum += grey(x, y) * cover(x, y);
                weight += cover(x, y);
            }
        }
        return sum / weight;
    }
};

/// The mean grey of a tile's picture so far under its surface, across the tile.
double bandOf(const Frame& frame, const Slope& slope, int depth) {
    double sum = 0;
    int count = 0;
    for (int x = 0; x < tileSize; ++x) {
        const double surface = slope.picture.origin.y + std::lerp(slope.left, slope.right, (x + 0.5) / tileSize);
        const int y = static_cast<int>(std::floor(surface)) + depth;
        if (y < slope.picture.height) {
            sum += frame.grey(x, y);
            ++count;
        }
    }
    return sum / count;
}

constexpr std::array<const Slope*, 5> slopes{&flat, &gentleRise, &gentleFall, &steepRise, &steepFall};
constexpr int rimDepth = 2;   ///< The rim lies in the first rows under the surface.
constexpr int bodyDepth = 10; ///< The turf is over by here.
constexpr int fullDepth = 64;

TEST(LandscapeArt, TheGroundLiesDarkUnderALightRimAndComesDownToTheFillWithoutAStep) {
    const double fillTop = bandOf(Frame(spr_underground), flat, 2);
    for (const Slope* slope : slopes) {
        SCOPED_TRACE(slope->picture.name);
        const Frame frame(slope->picture);
        const double rim = bandOf(frame, *slope, rimDepth);
        double body = 0;
        for (int depth = bodyDepth; depth < fullDepth; ++depth) {
            const double band = bandOf(frame, *slope, depth);
            EXPECT_LE(band, 0.6 * rim) << "at depth " << depth;
            body += band / (fullDepth - bodyDepth);
        }
        EXPECT_LE(body, rim / 2);
        EXPECT_NEAR(bandOf(frame, *slope, fullDepth - 2), fillTop, 4);
    }
}

TEST(LandscapeArt, TreesAreFarLighterThanTheGroundUnderThem) {
    constexpr int footDepth = 16; ///< The topsoil that a tree stands in.
    double lightestBand = 0;
    for (const Slope* slope : slopes) {
        const Frame frame(slope->picture);
        for (int depth = bodyDepth; depth < footDepth; ++depth) {
            lightestBand = std::max(lightestBand, bandOf(frame, *slope, depth));
        }
    }
    for (const Sprite* tree : {&spr_tree1, &spr_tree2, &spr_tree3}) {
        EXPECT_GE(Frame(*tree).meanGrey(), 1.4 * lightestBand) << tree->name;
    }
}

struct Shots {
    Shot scene;
    Shot bare;  ///< Without the trees.
    Shot trees; ///< The trees alone.
};

/// The landscape of one planet, rendered: level ground, a row of trees, nothing in the sky.
class Landscape : public NightTest {
protected:
    static constexpr double surface = 288;
    static constexpr double hudLeft = 290; ///< The dials stand right of here.

    struct Look {
        int palette; ///< Ground, trees and sky all from this row of the palettes.
        bool bright;
        bool day;
    };

    /// The scene, and its parts.
    Shots shoot(const Look& look) {
        launchVeteran();
        beginNight();
        remove<spawnControl, star, terrain, timerControl, nightfall>();
        for (double x = -96; x < 900; x += tileSize) put<Surface>({x, surface}, flat);
        setGroundSpeed(the<Surface>(), 0);
        for (double x = 40; x < hudLeft; x += 60) put<tree>({x, surface});
        PlanetRecord& planet = state().Current;
        planet.GroundColor = planet.TreeColor = groundPalette.at(look.palette);
        planet.GroundColorDay = planet.TreeColorDay = daylightPalette.at(look.palette);
        planet.SkyColor = skyPalette.at(look.palette);
        state().Bright = look.bright;
        state().GameOver = look.day;
        step(2);
        const auto isTree = [](const SpriteDraw& each) {
            return std::ranges::any_of(treePictures, [&](const Sprite* picture) { return each.sprite == picture; });
        };
        const std::span<const Draw> draws = session->app().draws();
        return {camera.shoot(draws), camera.shoot(draws, isTree),
                camera.shoot(draws, [&](const SpriteDraw& each) { return !isTree(each); })};
    }

    static constexpr std::array<const Sprite*, 6> treePictures{&spr_tree1, &spr_tree2, &spr_tree3,
                                                               &spr_tree4, &spr_tree5, &spr_tree6};
    Camera camera;
};

double hueOf(SDL_Color colour) {
    const double red = colour.r;
    const double green = colour.g;
    const double blue = colour.b;
    const double most = std::max({red, green, blue});
    const double range = most - std::min({red, green, blue});
    if (range == 0) return 0;
    const double sixths = most == red     ? (green - blue) / range
                          : most == green ? (blue - red) / range + 2
                                          : (red - green) / range + 4;
    return std::fmod(60 * sixths + 360, 360);
}

SDL_Color colourOf(Colour colour) {
    return {static_cast<Uint8>(colour & 0xff), static_cast<Uint8>(colour >> 8 & 0xff),
            static_cast<Uint8>(colour >> 16 & 0xff), 255};
}

TEST_F(Landscape, TheSkyKeepsItsColourOnADimScreen) {
    for (int palette = 0; palette < 5; ++palette) {
        SCOPED_TRACE(palette);
        const SDL_Color sky = shoot({palette, false, false}).bare.mean({0, 10, 800, 150});
        const double off = std::abs(hueOf(sky) - hueOf(colourOf(skyPalette.at(palette))));
        EXPECT_LE(std::min(off, 360 - off), 30) << hueOf(sky);
        EXPECT_GE(std::max({sky.r, sky.g, sky.b}) - std::min({sky.r, sky.g, sky.b}), 15);
    }
}

/// What the ground under the turf looks like, across the screen left of the dials.
struct GroundLook {
    double rim = 0;  ///< The lightness of the rim.
    int seams = 0;   ///< How many strata a column of it shows, in its median column.
    double mean = 0; ///< Its mean lightness, of the rim's.
};

GroundLook groundLook(const Shot& shot, double surface, double right) {
    constexpr int z = Shot::zoom;
    constexpr int step = 3; // Physical pixels, across which a seam must show.
    GroundLook look;
    std::vector<int> seams;
    std::vector<double> lightness;
    for (int x = 0; x < right * z; x += 2) {
        double rim = 0;
        for (int y = static_cast<int>(surface * z); y < (surface + 4) * z; ++y) rim = std::max(rim, shot.luma(x, y));
        look.rim += rim / (right * z / 2);
        int count = 0;
        for (int y = static_cast<int>((surface + 8) * z); y + step < screenHeight * z; ++y) {
            lightness.push_back(shot.luma(x, y) / rim);
            if (std::abs(shot.luma(x, y + step) - shot.luma(x, y)) >= 0.1 * rim) {
                ++count;
                y += step;
            }
        }
        seams.push_back(count);
    }
    std::ranges::nth_element(seams, seams.begin() + static_cast<std::ptrdiff_t>(seams.size() / 2));
    look.seams = seams[seams.size() / 2];
    for (const double each : lightness) look.mean += each / static_cast<double>(lightness.size());
    return look;
}

TEST_F(Landscape, TheStrataShowByNightAndDayInEitherBrightness) {
    for (int palette = 0; palette < 5; ++palette) {
        for (const bool bright : {false, true}) {
            for (const bool day : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << palette << (bright ? " bright" : " dim") << (day ? " day" : " night"));
                const GroundLook look = groundLook(shoot({palette, bright, day}).bare, surface, hudLeft);
                // Each stratum opens with a seam and a lip: two edges and more.
                EXPECT_GE(look.seams, 6);
                EXPECT_GE(look.mean, 0.31);
                EXPECT_LE(look.mean, 0.5);
            }
        }
    }
}

/// Where the trees are painted, and what lies within a few pixels of them, above the turf and left of the dials.
struct TreeRegions {
    using Pixel = std::pair<int, int>;

    std::vector<Pixel> trees;
    std::vector<Pixel> around;

    TreeRegions(const Shot& treesAlone, double surface, double right) {
        constexpr int z = Shot::zoom;
        constexpr int reach = 3 * z;
        const int bottom = static_cast<int>((surface - 6) * z); // Above the tufts of the turf.
        const int width = static_cast<int>(right * z);
        const auto isTree = [&](int x, int y) { return treesAlone.luma(x, y) > 2; };
        for (int y = reach; y < bottom; ++y) {
            for (int x = reach; x < width - reach; ++x) {
                if (isTree(x, y)) {
                    trees.emplace_back(x, y);
                    continue;
                }
                bool near = false;
                for (int dy = -reach; dy <= reach && !near; ++dy) {
                    for (int dx = -reach; dx <= reach && !near; ++dx) near = y + dy < bottom && isTree(x + dx, y + dy);
                }
                if (near) around.emplace_back(x, y);
            }
        }
    }

    /// The mean of a measure of the scene's colour over some of its pixels.
    template <class Measure> static double mean(const Shot& scene, const std::vector<Pixel>& pixels, Measure measure) {
        double sum = 0;
        for (const auto& [x, y] : pixels) sum += measure(scene.at(x, y));
        return sum / static_cast<double>(pixels.size());
    }
};

/// How much lighter the trees are than what lies around them, and than the ground under them.
struct TreeContrast {
    double aroundThem;
    double overTheGround;
};

TreeContrast treeContrast(const Shots& shots, double surface, double right) {
    const TreeRegions regions(shots.trees, surface, right);
    const auto luma = [](SDL_Color colour) { return game::luma(colour); };
    const double tree = TreeRegions::mean(shots.scene, regions.trees, luma);
    const double ground = game::luma(shots.scene.mean({0, surface + 6, right, surface + 24}));
    return {tree / TreeRegions::mean(shots.scene, regions.around, luma), tree / ground};
}

TEST_F(Landscape, TreesStandOutOnADimNight) {
    for (int palette = 0; palette < 5; ++palette) {
        SCOPED_TRACE(palette);
        const TreeContrast contrast = treeContrast(shoot({palette, false, false}), surface, hudLeft);
        // Most of all on the green planet, whose trees, ground and sky are all greenish.
        EXPECT_GE(contrast.aroundThem, palette == 0 ? 2.3 : 1.9);
        EXPECT_GE(contrast.overTheGround, 2.3);
    }
}

/// The colour of the ground under the turf, across the screen left of the dials.
struct EarthLook {
    double saturation = 0; ///< The mean of its pixels', 0 to 1.
    SDL_Color mean{};
};

EarthLook earthLook(const Shot& shot, double surface, double right) {
    constexpr int z = Shot::zoom;
    EarthLook look;
    int count = 0;
    for (int y = static_cast<int>((surface + 8) * z); y < screenHeight * z; y += 2) {
        for (int x = 0; x < right * z; x += 2) {
            const SDL_Color colour = shot.at(x, y);
            const double most = std::max({colour.r, colour.g, colour.b});
            look.saturation += most == 0 ? 0 : (most - std::min({colour.r, colour.g, colour.b})) / most;
            ++count;
        }
    }
    look.saturation /= count;
    look.mean = shot.mean({0, surface + 8, right, screenHeight});
    return look;
}

// The day tints are dark and saturated, so a tinted grey alone reads as a heavy slab of one colour.
TEST_F(Landscape, TheDayGroundReadsAsLitEarthInThePlanetsColour) {
    for (int palette = 0; palette < 5; ++palette) {
        for (const bool bright : {false, true}) {
            SCOPED_TRACE(testing::Message() << palette << (bright ? " bright" : " dim"));
            const EarthLook look = earthLook(shoot({palette, bright, true}).bare, surface, hudLeft);
            EXPECT_LE(look.saturation, 0.6);
            EXPECT_GE(luma(look.mean), 40);
            const double off = std::abs(hueOf(look.mean) - hueOf(colourOf(daylightPalette.at(palette))));
            EXPECT_LE(std::min(off, 360 - off), 30) << hueOf(look.mean);
        }
    }
}

/// Lightness as the eye judges it, CIE L* from 0 to 100: equal steps look equal, in the dark as in the light.
double lightness(SDL_Color colour) {
    const auto linear = [](Uint8 channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const double y = 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
    return y <= 216.0 / 24389 ? y * 24389.0 / 27 : 116 * std::cbrt(y) - 16;
}

/// Every palette that the planet roll can give, by night and day, bright and dim, on one landscape laid once.
class Planets : public Landscape {
protected:
    struct Roll {
        int ground;
        int trees;
        int sky;
    };

    void SetUp() override {
        Landscape::SetUp();
        regions.emplace(shoot({0, true, false}).trees, surface, hudLeft);
    }

    /// The landscape as this planet looks, with or without its trees.
    Shot shootAs(const Roll& roll, bool bright, bool day, bool withTrees = true) {
        PlanetRecord& planet = state().Current;
        planet.GroundColor = groundPalette.at(roll.ground);
        planet.GroundColorDay = daylightPalette.at(roll.ground);
        planet.TreeColor = groundPalette.at(roll.trees);
        planet.TreeColorDay = daylightPalette.at(roll.trees);
        planet.SkyColor = skyPalette.at(roll.sky);
        state().Bright = bright;
        state().GameOver = day;
        step();
        return camera.shoot(session->app().draws(), [&](const SpriteDraw& each) {
            return !withTrees &&
                   std::ranges::any_of(treePictures, [&](const Sprite* tree) { return each.sprite == tree; });
        });
    }

    template <class Check> static void everyLook(Check check) {
        for (const bool bright : {false, true}) {
            for (const bool day : {false, true}) {
                SCOPED_TRACE(testing::Message() << (bright ? "bright" : "dim") << (day ? " day" : " night"));
                check(bright, day);
            }
        }
    }

    /// The mean lightness of the trees, and of what lies within a few pixels of them above the turf.
    std::pair<double, double> treesAndAround(const Shot& scene) const {
        return {TreeRegions::mean(scene, regions->trees, lightness),
                TreeRegions::mean(scene, regions->around, lightness)};
    }

private:
    std::optional<TreeRegions> regions; ///< The trees stand still, so they are painted in the same place in every look.
};

// Lightness steps of this size are plain to see even near black, where the night's tints put the ground.
constexpr double apart = 5;
constexpr double standOut = 8;

/// The earths at their middles, clear of the seams that wobble between them: loam under the turf, clay and rock.
constexpr std::array<std::pair<double, double>, 3> earths{{{7, 16}, {27, 37}, {48, 60}}};

double earthAt(const Shot& shot, double surface, double right, std::pair<double, double> depths) {
    return lightness(shot.mean({0, surface + depths.first, right, surface + depths.second}));
}

TEST_F(Planets, TheGroundReadsAsThreeEarths) {
    for (int ground = 0; ground < 5; ++ground) {
        everyLook([&](bool bright, bool day) {
            SCOPED_TRACE(testing::Message() << "ground " << ground);
            const Shot bare = shootAs({ground, ground, ground}, bright, day, false);
            std::array<double, 3> lightnesses{};
            std::ranges::transform(earths, lightnesses.begin(),
                                   [&](const auto& depths) { return earthAt(bare, surface, hudLeft, depths); });
            for (std::size_t one = 0; one < 3; ++one) {
                for (std::size_t other = one + 1; other < 3; ++other) {
                    EXPECT_GE(std::abs(lightnesses[one] - lightnesses[other]), apart)
                        << "earths " << one << " and " << other << " of " << testing::PrintToString(lightnesses);
                }
            }
        });
    }
}

// Ground and trees draw their colours from the same palette. In the 25 planets sampled here each ground colour meets
// each tree colour and each sky, and so does each tree colour; Ayur I's own colours are among them.
TEST_F(Planets, TreesStandOutOnEveryPlanet) {
    for (int ground = 0; ground < 5; ++ground) {
        for (int trees = 0; trees < 5; ++trees) {
            const Roll roll{ground, trees, (ground + 2 * trees + 3) % 5};
            everyLook([&](bool bright, bool day) {
                SCOPED_TRACE(testing::Message() << "ground " << ground << ", trees " << trees << ", sky " << roll.sky);
                const Shot scene = shootAs(roll, bright, day);
                const auto [tree, around] = treesAndAround(scene);
                // By day the sky is the dawn's, which this scene lacks, so only the ground is measured.
                if (!day) {
                    EXPECT_GE(tree - around, standOut);
                }
                EXPECT_GE(std::abs(tree - earthAt(scene, surface, hudLeft, earths[0])), standOut);
            });
        }
    }
}

} // namespace
} // namespace game
