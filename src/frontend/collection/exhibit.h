#pragma once

#include "ui/actor.h"

namespace game {

/// Draws a piece on show, centred on a point: in its daylight colours, or as a silhouette while it is locked.
/// A grounded piece stands on a foot below the point, and grows up from it at a larger scale.
void drawExhibit(Canvas& canvas, const Piece& piece, bool unlocked, Vec2 at, double frame, double glow,
                 double scale = 1);

/// How far below the point of a piece on show its foot stands: a flying piece has none.
double footOf(const Piece& piece);

/// The piece's entry in assets/text/field_guide.txt.
const std::string& descriptionOf(const Piece& piece);

} // namespace game
