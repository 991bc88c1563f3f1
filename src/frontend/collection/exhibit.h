#pragma once

#include "ui/actor.h"

namespace game {

/// Draws a piece on show, centred on a point: in its daylight colours, or as a silhouette while it is locked.
void drawExhibit(Canvas& canvas, const Piece& piece, bool unlocked, Vec2 at, double frame, double glow);

/// The piece's entry in assets/text/field_guide.txt.
const std::string& descriptionOf(const Piece& piece);

} // namespace game
