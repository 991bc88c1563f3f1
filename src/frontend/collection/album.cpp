/*
 * Lays the catalogue out in two rows that scroll sideways, and opens a detail window for a tapped
 * piece. scrollControl creates only the first tile, and each tile then creates its successor. The
 * first tile's x stands for the position of the whole album, which moves by giving all tiles the
 * same shift or speed. After a drag the album glides on, and snaps back if it has passed either
 * end.
 */
#include "frontend/collection/album.h"

#include "frontend/collection/detail_window.h"
#include "frontend/collection/exhibit.h"
#include "ui/marks.h"

#include <cmath>

namespace game {
namespace {

constexpr double pitch = 170;
constexpr Vec2 firstTileHome{135, 135};
constexpr double lastTileHome = 665;
// Two tiles share a column: 30 pieces would make 15 columns and put the first tile at 665 - 14 *
// 170 = -1715 when the last is at home.
constexpr double columns = catalogue.size() / 2.0;
/// Where the first tile is when the last is at home.
constexpr double firstTileFarthest = lastTileHome - (columns - 1) * pitch;
constexpr Vec2 markerOffset{-50, -50};

} // namespace

collectionPiece::collectionPiece(const Piece& piece)
    : Button(spr_collectionPiece, layer::control, Locked::frozen), piece(piece) {}

void collectionPiece::onCreate() {
    const Collection::Row row = profile().collection()[piece];
    Unlocked = row.Unlocked;
    NewUnlock = row.NewUnlock;
    arrival.start(1);
}

void collectionPiece::settleIn() {
    const std::size_t nextRow = rowOf(piece) + 1;
    if (nextRow < catalogue.size()) {
        // Odd rows go below their predecessor, even ones to the top of the next column: 0 at (135,
        // 135), 1 at (135, 305), 2 at (305, 135). Being relative, this also holds when the album
        // has already moved.
        const Vec2 place = nextRow % 2 == 1 ? position.moved(0, pitch) : position.moved(pitch, -pitch);
        auto& next = create<collectionPiece>(place, catalogue[nextRow]);
        next.velocity = velocity;
        next.Active = Active; // A tile made under an open window is as locked as the rest.
    }
    if (NewUnlock) NewUnlockInstance = create<newUnlock>(position + markerOffset);
}

void collectionPiece::markSeen() {
    Collection collection = profile().collection();
    collection[piece].NewUnlock = NewUnlock = false;
    profile().saveCollection(collection);
    NewUnlockInstance.destroy();
}

void collectionPiece::onPress() {
    if (!Pressed) PressedX = position.x;
    Button::onPress();
}

void collectionPiece::onTap() {
    lockAll();
    create<collectionWindow>(screenCentre, *this);
}

void collectionPiece::onDraw(Canvas& canvas) {
    pieceFrame += frameSpeedOf(piece.kind);
    if (Instance* marker = NewUnlockInstance.get()) marker->position = position + markerOffset;
    Actor::onDraw(canvas);
    drawExhibit(canvas, piece, Unlocked, position, pieceFrame, bright(0.5));
}

void scrollControl::onCreate() {
    create<collectionPiece>(firstTileHome, catalogue.front());
    cover.start(10);
}

void scrollControl::onHeldAnywhere() {
    const double x = game().pointer().x;
    // Without an earlier x there is no distance to move by, so the call only records one. Going
    // from 400 to 380 shifts the album by -20 and leaves a speed of -10.
    if (PrevMouseX) {
        shift(x - *PrevMouseX);
        Speed = (x - *PrevMouseX) / 2;
        ScrollSpeedOn = true;
    }
    PrevMouseX = x;
}

double scrollControl::overshoot() const {
    // Needs at least one tile, which onCreate provides. The result is signed: a first tile at 185
    // gives 50, one within the range gives 0.
    const double x = first<collectionPiece>()->position.x;
    return x - std::clamp(x, firstTileFarthest, firstTileHome.x);
}

void scrollControl::onStep() {
    if (ScrollSpeedOn) glide();

    const double x = first<collectionPiece>()->position.x;
    // The product stops being negative once the tile reaches or passes the target in its direction
    // of travel. Going from 185 to 135 at -100, x = 85 gives 5,000, and the shift by 50 corrects
    // the overrun.
    if (snapTarget && (x - *snapTarget) * snapSpeed >= 0) {
        shift(*snapTarget - x);
        ScrollSpeedOn = false;
        setAlbumSpeed(0);
        snapTarget.reset();
    } else if (const double past = overshoot(); past != 0 && !game().pointerDown()) {
        ScrollSpeedOn = false;
        snapTarget = x - past;
        snapSpeed = std::copysign(100, -past);
        setAlbumSpeed(snapSpeed);
    }
}

void scrollControl::glide() {
    // Loses 2 a step without crossing zero: -5, -3, -1, 0.
    Speed = std::copysign(std::max(0.0, std::abs(Speed) - 2), Speed);
    ScrollSpeedOn = Speed != 0;
    setAlbumSpeed(Speed);
}

void scrollControl::shift(double distance) const {
    for (collectionPiece& tile : all<collectionPiece>()) tile.position.x += distance;
}

void scrollControl::setAlbumSpeed(double speed) const {
    for (collectionPiece& tile : all<collectionPiece>()) tile.velocity.x = speed;
}

void scrollControl::onDraw(Canvas& canvas) {
    if (cover.running()) canvas.sprite(spr_blankScreen, {0, 0});
}

void collectionProgress::onDraw(Canvas& canvas) {
    canvas.text(std::to_string(Unlocked) + " / " + std::to_string(catalogue.size()), position,
                centred(font_largerBold));
}

} // namespace game
