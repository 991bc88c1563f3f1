#pragma once

#include "platform/canvas.h"

namespace game {

/// Checks the running words of a dialogue box whose picture covers `frame`: every line within the wrap width and
/// clear of the ornaments of the frame, and no paragraph that ends on a word alone where the line above could spare
/// it a companion.
void expectWordsSetWell(const TextDraw& words, const Rect& frame);

} // namespace game
