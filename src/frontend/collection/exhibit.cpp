#include "frontend/collection/exhibit.h"

#include "state/text_file.h"

namespace game {

void drawExhibit(Canvas& canvas, const Piece& piece, bool unlocked, Vec2 at, double frame, double glow) {
    const bool isTree = piece.kind == PieceKind::tree;
    const bool flies = piece.dayPicture != nullptr;

    Look look{.frame = 1, .tint = black};
    if (unlocked) look = {.frame = 1, .tint = isTree ? rgb(0, 128, 0) : white, .glow = glow};

    if (piece.hull) canvas.sprite(*piece.hull, at, look);
    if (flies) {
        if (unlocked) look.frame = frame;
        canvas.sprite(unlocked ? *piece.dayPicture : piece.picture, at, look);
    } else {
        // Cut off at the foot: what lies below is there to hide the gap on a slope.
        look.crop = Vec2{1.0 * piece.picture.width, piece.picture.origin.y + 2};
        canvas.sprite(piece.picture, at.moved(0, isTree ? 28 : 44), look);
    }
    if (!unlocked) canvas.text("?", at, centred(font_largerBold));
}

const std::string& descriptionOf(const Piece& piece) {
    static const std::map<int, std::string> fieldGuide = readNumberedTexts(fieldGuideFile, 49, 179);
    return fieldGuide.at(static_cast<int>(rowOf(piece)));
}

} // namespace game
