/*
 * Gives flying targets their picture, motion, pay and wreck. Both kinds run the base onCreate
 * first, which settles piece and sprite, and then become Ready: the chopper at once, the jet a
 * frame later in setOff. Their onWrecked goes through payAndRecord, which pays and notes the piece
 * for the collection.
 */
#include "battle/targets/aircraft.h"

#include "battle/landscape/ground.h"
#include "battle/targets/unlock_control.h"

namespace game {
namespace {

/// The pictures all face left.
double facing(double speed) { return speed > 0 ? -1 : 1; }

} // namespace

void aircraft::onCreate() {
    destructible::onCreate();
    piece = collectible(kind);
    if (!piece) piece = piecesOf(kind, Rarity::common).front();
    sprite = &piece->picture;
    frameSpeed = frameSpeedOf(kind);
}

void aircraft::payAndRecord(int points) {
    pay(*this, {.points = points, .weight = points});
    tell(&unlockControl::note, piece);
}

void aircraft::onDraw(Canvas& canvas) {
    const bool day = state().GameOver;
    if (piece->hull) canvas.sprite(*piece->hull, position, {.frame = day ? 1.0 : 0.0, .scale = scale});
    canvas.sprite(day ? *piece->dayPicture : piece->picture, position, look(nightBright()));
}

void chopper::onCreate() {
    aircraft::onCreate();
    if (sprite == &spr_dragon) frameSpeed = 0.2; // Wings, not rotors.
    Ready = true;
    velocity.x = state().GroundSpeed + MoveSpeed;
    // A frame later turnBack flips MoveSpeed, so the first real leg of the patrol runs at
    // GroundSpeed - 0.25.
    turn.start(1);
    hover.repeat(10, 1);
}

void chopper::turnBack(double framesToNextTurn) {
    MoveSpeed = -MoveSpeed;
    velocity.x = state().GroundSpeed + MoveSpeed;
    turn.start(framesToNextTurn);
}

void chopper::bob() {
    const int rise = GoingUp ? 1 : -1;
    lift += rise;
    position.y -= rise;
    // lift swings between 3 and -3: three steps up from rest, then six down, six up, and so on.
    if (std::abs(lift) == 3) GoingUp = !GoingUp;
}

void chopper::onCollisions() {
    if (touches<terrain>()) turnBack(seconds(5));
}

void chopper::onWrecked() {
    payAndRecord(100);
    create<destroyChopper>(position).scale.x = random().oneIn(2) ? -1 : 1;
}

void jet::onCreate() {
    aircraft::onCreate();
    start.start(1);
}

void jet::setOff() {
    velocity.x = MoveSpeed;
    scale.x = facing(MoveSpeed);
    // Needs scale.x to be set already: flying right it is -1, which puts the trail 10 to the left,
    // behind the jet. Sharing MoveSpeed keeps it there.
    if (piece->contrail) Trail = create<contrail>(position.moved(10 * scale.x, 5), MoveSpeed);
    Ready = true;
}

void jet::onWrecked() {
    payAndRecord(300);
    // A jet hit before setOff still pays, but leaves no wreck.
    if (Ready) create<destroyJet>(position).scale = scale;
    Trail.destroy();
}

contrail::contrail(double speed) : pausable(spr_contrail, layer::contrail) {
    velocity.x = speed;
    scale.x = facing(speed);
    frameSpeed = 0.3;
}

void contrail::onDestroy() { create<destroyContrail>(position).scale = scale; }

} // namespace game
