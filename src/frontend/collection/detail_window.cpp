#include "frontend/collection/detail_window.h"

#include "frontend/collection/exhibit.h"
#include "ui/controls.h"

namespace game {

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
    drawExhibit(canvas, piece, Unlocked, position.moved(0, -40), pieceFrame, bright(0.5));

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
