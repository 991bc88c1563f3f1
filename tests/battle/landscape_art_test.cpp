#include "battle/landscape/ground.h"
#include "drive/session.h"
#include "platform/sdl/pictures.h"

#include <gmock/gmock.h>

#include <cmath>

// The night tints the ground and the trees with very dark colours, often the same one, so the greys they are
// painted in are all that sets them apart.
namespace game {
namespace {

using platform::sdl::readFrame;

/// A baked frame at its logical size.
class Frame {
public:
    explicit Frame(const Sprite& sprite) : pixels(readFrame(assetFolder(), sprite, 0, 1)) {}

    double grey(int x, int y) const {
        const SDL_Color colour = at(x, y);
        return (colour.r + colour.g + colour.b) / 3.0;
    }
    double cover(int x, int y) const { return at(x, y).a / 255.0; }

    /// The mean grey of what is painted, weighed by its cover.
    double meanGrey() const {
        double sum = 0;
        double weight = 0;
        for (int y = 0; y < pixels->h; ++y) {
            for (int x = 0; x < pixels->w; ++x) {
                sum += grey(x, y) * cover(x, y);
                weight += cover(x, y);
            }
        }
        return sum / weight;
    }

private:
    SDL_Color at(int x, int y) const {
        return static_cast<const SDL_Color*>(pixels->pixels)[y * pixels->pitch / 4 + x];
    }

    platform::sdl::Owned<SDL_Surface> pixels;
};

struct Band {
    double mean = 0;
    double spread = 0; ///< The standard deviation.
};

/// The greys of a tile's picture so far under its surface, across the tile.
Band bandOf(const Frame& frame, const Slope& slope, int depth) {
    std::vector<double> greys;
    for (int x = 0; x < tileSize; ++x) {
        const double surface = slope.picture.origin.y + std::lerp(slope.left, slope.right, (x + 0.5) / tileSize);
        const int y = static_cast<int>(std::floor(surface)) + depth;
        if (y < slope.picture.height) greys.push_back(frame.grey(x, y));
    }
    Band band;
    for (const double grey : greys) band.mean += grey / static_cast<double>(greys.size());
    for (const double grey : greys) band.spread += std::pow(grey - band.mean, 2) / static_cast<double>(greys.size());
    band.spread = std::sqrt(band.spread);
    return band;
}

constexpr std::array<const Slope*, 5> slopes{&flat, &gentleRise, &gentleFall, &steepRise, &steepFall};
constexpr int rimDepth = 2;   ///< The rim lies in the first rows under the surface.
constexpr int bodyDepth = 10; ///< The turf is over by here.
constexpr int fullDepth = 64;

TEST(LandscapeArt, TheGroundDarkensDownwardUnderALightRimAndStaysQuiet) {
    const Frame fill(spr_underground);
    const Band bedrock = bandOf(fill, flat, 30);
    for (const Slope* slope : slopes) {
        SCOPED_TRACE(slope->picture.name);
        const Frame frame(slope->picture);
        const double rim = bandOf(frame, *slope, rimDepth).mean;

        double above = rim;
        for (int depth = bodyDepth; depth < fullDepth; ++depth) {
            const Band band = bandOf(frame, *slope, depth);
            EXPECT_LE(band.mean, above + 3) << "at depth " << depth;
            EXPECT_LE(band.mean, rim / 2) << "at depth " << depth;
            EXPECT_LE(band.spread, 16) << "at depth " << depth;
            above = std::min(above, band.mean);
        }
        // It comes down to the fill below without a step.
        EXPECT_NEAR(bandOf(frame, *slope, fullDepth - 4).mean, bedrock.mean, 4);
    }
    EXPECT_LE(bedrock.spread, 6);
}

TEST(LandscapeArt, TreesAreFarLighterThanTheGroundUnderThem) {
    double lightestBand = 0;
    for (const Slope* slope : slopes) {
        const Frame frame(slope->picture);
        for (int depth = bodyDepth; depth < fullDepth; ++depth) {
            lightestBand = std::max(lightestBand, bandOf(frame, *slope, depth).mean);
        }
    }
    for (const Sprite* tree : {&spr_tree1, &spr_tree2, &spr_tree3}) {
        EXPECT_GE(Frame(*tree).meanGrey(), 1.4 * lightestBand) << tree->name;
    }
}

} // namespace
} // namespace game
