#pragma once

#include "platform/assets.h"

#include <array>

/// The game is written in the runtime's vocabulary.
namespace game {
using namespace platform;

/// The words that sprites.def is written in.
namespace sheet {

struct Origin {
    Vec2 pixels;
    double share = 0; ///< Of the frame's size, added to the pixels.
};

constexpr Origin at(double x, double y) { return {{x, y}}; }
inline constexpr Origin corner = at(0, 0);
inline constexpr Origin centre{{}, 0.5};

struct Whole {};
inline constexpr Whole whole;
constexpr Shape circle(double radius) { return Shape::circle(radius); }
constexpr Shape quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d) { return Shape::quad(a, b, c, d); }
constexpr Shape rect(double left, double top, double right, double bottom) {
    return Shape::box({left, top, right, bottom});
}
constexpr Shape box(double width, double height) { return rect(-width / 2, -height / 2, width / 2, height / 2); }

constexpr Sprite declare(std::string_view name, int width, int height, int frames, Origin origin, Shape shape) {
    return {name, width, height, frames, origin.pixels + Vec2{1.0 * width, 1.0 * height} * origin.share, shape};
}

constexpr Sprite declare(std::string_view name, int width, int height, int frames, Origin origin, Whole) {
    Sprite sprite = declare(name, width, height, frames, origin, box(0, 0));
    sprite.shape = Shape::box(sprite.area());
    return sprite;
}

constexpr Sprite baked(Baking baking, Sprite sprite) {
    sprite.baking = baking;
    return sprite;
}

inline namespace sprites {
#define SPRITE(name, ...) inline constexpr Sprite name = declare(#name, __VA_ARGS__);
#define LARGE(name, ...) inline constexpr Sprite name = baked({.bands = 4}, declare(#name, __VA_ARGS__));
#define SOFT(name, ...) inline constexpr Sprite name = baked({.zoom = 1}, declare(#name, __VA_ARGS__));
#define MASK(name, ...) SPRITE(name, 0, 0, 1, corner, __VA_ARGS__)
#define TRACED(name)
#include "state/sprites.def"
#undef SPRITE
#undef LARGE
#undef SOFT
#undef MASK
#undef TRACED
} // namespace sprites
} // namespace sheet

using namespace sheet::sprites;

/// Every sprite that has a picture.
inline constexpr const Sprite* allSprites[] = {
#define SPRITE(name, ...) &(name),
#define LARGE SPRITE
#define SOFT SPRITE
#define MASK(...)
#define TRACED(name)
#include "state/sprites.def"
#undef SPRITE
#undef LARGE
#undef SOFT
#undef MASK
#undef TRACED
};

/// The sprites whose outlines the build traces.
inline constexpr const Sprite* tracedSprites[] = {
#define SPRITE(...)
#define LARGE(...)
#define SOFT(...)
#define MASK(...)
#define TRACED(name) &(name),
#include "state/sprites.def"
#undef SPRITE
#undef LARGE
#undef SOFT
#undef MASK
#undef TRACED
};

/// The outlines of the traced sprites, in the build's own source file.
extern const std::span<const Outline> outlines;

/// Whether a sprite drawn so is painted at the point, at least half opaque. Of a sprite that the build does not
/// trace, the whole frame counts.
bool paints(const Sprite& sprite, double frame, const Placement& placement, Vec2 point);

#define SOUND(name, length) inline constexpr Sound name{#name, length};
#include "state/sounds.def"
#undef SOUND

inline constexpr const Sound* allSounds[] = {
#define SOUND(name, length) &(name),
#include "state/sounds.def"
#undef SOUND
};

inline constexpr std::string_view regularFace = "Play-Regular.ttf";
inline constexpr std::string_view boldFace = "Play-Bold.ttf";

inline constexpr Font font_standard{"font_standard", regularFace, 19};
inline constexpr Font font_standardSmaller{"font_standardSmaller", regularFace, 13};
inline constexpr Font font_tiny{"font_tiny", boldFace, 13};
inline constexpr Font font_tinySmaller{"font_tinySmaller", boldFace, 9};
inline constexpr Font font_largerBold{"font_largerBold", boldFace, 26};
inline constexpr Font font_evenLargerBold{"font_evenLargerBold", boldFace, 34};
inline constexpr Font font_miniscore{"font_miniscore", boldFace, 18};
inline constexpr Font font_miniscoreCombo{"font_miniscoreCombo", boldFace, 24};
inline constexpr Font font_hugeStore{"font_hugeStore", boldFace, 44};
inline constexpr Font font_quantityStore{"font_quantityStore", boldFace, 48};
inline constexpr Font font_priceStore{"font_priceStore", boldFace, 30};

} // namespace game
