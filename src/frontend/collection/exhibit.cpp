/*
 * Draws a piece on show and looks up its entry. A piece with a day picture counts as flying, and
 * footOf and drawExhibit both go by that, so a scale worked out from the foot fits what is drawn.
 */
#include "frontend/collection/exhibit.h"

#include "state/text_file.h"

namespace game {

double footOf(const Piece& piece) {
    if (piece.dayPicture) return 0;
    return piece.kind == PieceKind::tree ? 28 : 44;
}

void drawExhibit(Canvas& canvas, const Piece& piece, bool unlocked, Vec2 at, double frame, double glow, double scale) {
    const bool isTree = piece.kind == PieceKind::tree;
    const bool flies = piece.dayPicture != nullptr;

    Look look{.frame = 1, .tint = black};
    if (unlocked) look = {.frame = 1, .tint = isTree ? rgb(0, 128, 0) : white, .glow = glow};
    look.scale = {scale, scale};

    // The hull goes first, so the picture lies over it, and it shares the tint and scale.
    if (piece.hull) canvas.sprite(*piece.hull, at, look);
    if (flies) {
        if (unlocked) look.frame = frame;
        canvas.sprite(unlocked ? *piece.dayPicture : piece.picture, at, look);
    } else {
        // Cut off at the foot: what lies below is there to hide the gap on a slope.
        look.crop = Vec2{1.0 * piece.picture.width, piece.picture.origin.y + 2};
        canvas.sprite(piece.picture, at.moved(0, footOf(piece)), look);
    }
    if (!unlocked) canvas.text("?", at, centred(font_largerBold));
}

const std::string& descriptionOf(const Piece& piece) {
    // Read once, at the first call, and kept, so the returned reference stays valid.
    static const std::map<int, std::string> fieldGuide = readNumberedTexts(fieldGuideFile, 49, 179);
    return fieldGuide.at(static_cast<int>(rowOf(piece)));
}

} // namespace game
