#include "frontend/collection/detail_window.h"

#include "frontend/collection/exhibit.h"
#include "ui/controls.h"

namespace game {
namespace {

/// The medallion that holds the piece: its middle and the reach of its window, from the window's position.
constexpr Vec2 medallionMiddle{0, -40};
constexpr double medallionReach = 92;
/// The pictures are baked at twice their size, so they stay sharp up to that.
constexpr double sharpestScale = 2;

/// As large as the medallion allows: a flying piece about its middle, one on the ground up from its foot.
double fillingScale(const Piece& piece) {
    const Sprite& picture = piece.dayPicture ? *piece.dayPicture : piece.picture;
    const double foot = footOf(piece);
    const double tall = piece.dayPicture ? picture.height : picture.origin.y + 2;
    const double room = piece.dayPicture ? 2 * medallionReach : medallionReach + foot;
    return std::min({sharpestScale, 2 * medallionReach / picture.width, room / tall});
}

} // namespace

void collectionWindow::onCreate() {
    create<okButton>({680, 390}, [window = Handle(*this)] { window.destroy(); }).unlockAllAfterTap();
    opening.start(1);
}

void collectionWindow::show() {
    if (collectionPiece* tile = Originator.get()) tile->markSeen();
}

void collectionWindow::onDraw(Canvas& canvas) {
    if (opening.running()) return;
    pieceFrame += frameSpeedOf(piece.kind);
    canvas.sprite(spr_mapFadeDark, screenCentre);
    Actor::onDraw(canvas);
    drawExhibit(canvas, piece, Unlocked, position + medallionMiddle, pieceFrame, bright(0.5), fillingScale(piece));

    const auto write = [&](const std::string& text, Vec2 at, TextStyle style) {
        canvas.text(text, at, style);
        style.additive = true;
        if (state().Bright) canvas.text(text, at, style);
    };
    write(Unlocked ? std::string(piece.name) : "???", {400, 50}, centred(font_largerBold));
    write(Unlocked ? descriptionOf(piece) : "You must encounter this object to unlock it.", {200, 380},
          midLeft().wrapped(400, 20));
}

} // namespace game
