#pragma once

#include "platform/canvas.h"
#include "state/assets.h"

// Each is named for where the text's point lies on the text.
namespace game {

constexpr TextStyle topLeft(const Font& font = font_standard) { return {&font, Align::left, Anchor::top}; }
constexpr TextStyle topCentre(const Font& font = font_standard) { return {&font, Align::centre, Anchor::top}; }
constexpr TextStyle midLeft(const Font& font = font_standard) { return {&font, Align::left, Anchor::middle}; }
constexpr TextStyle centred(const Font& font = font_standard) { return {&font, Align::centre, Anchor::middle}; }
constexpr TextStyle midRight(const Font& font = font_standard) { return {&font, Align::right, Anchor::middle}; }
constexpr TextStyle bottomCentre(const Font& font) { return {&font, Align::centre, Anchor::bottom}; }

/// The running text of every box.
inline constexpr TextStyle prose = topLeft().wrapped(400, 30);

} // namespace game
