/*
 * Sets up a building with its picture and surroundings, and settles its end. onCreate draws the
 * piece, then calls the virtual hooks bringCompany and lightTheBlock, which a derived building can
 * replace. When wrecked, it pays, notes its piece and reports its position to the city lights.
 */
#include "battle/targets/building.h"

#include "battle/targets/aircraft.h"
#include "battle/targets/city_light.h"
#include "battle/targets/firework.h"
#include "battle/targets/unlock_control.h"

namespace game {

void building::onCreate() {
    destructible::onCreate();
    piece = &drawPiece(PieceKind::building);
    sprite = &piece->picture;

    bringCompany();
    // The search within 200 keeps a crowded block from gaining a second light: later buildings
    // find the one already there.
    if (cityLight::standsInBlock(*this) && countWithin<cityLight>(200) == 0) lightTheBlock();
}

void building::bringCompany() {
    if (random().oneIn(3)) create<chopper>(position.moved(random().whole(-20, 20), -50));
    if (random().oneIn(3)) create<fireworkBody>(position.moved(random().whole(-5, 5), 0));
    if (state().SpotlightsOn && random().oneIn(3)) {
        Spotlight = create<spotlight>(position.moved(0, -random().whole(20, 40)));
    }
}

void building::lightTheBlock() { create<cityLight>(position); }

void building::onWrecked() {
    create<destroyBuilding>(position);
    pay(*this, {.points = 50, .weight = 50});
    tell(&unlockControl::note, piece);
    tell(&cityLight::buildingFell, position);
    Spotlight.destroy();
}

void building::onDraw(Canvas& canvas) {
    frame = state().GameOver ? 1 : 0;
    canvas.sprite(*sprite, position, look(nightBright()));
}

void destroyBuilding::onCreate() {
    GroundEffect::onCreate();
    frameSpeed = random().real(0.5, 0.7);
}

void spotlight::onCreate() {
    Scrolling::onCreate();
    angle = InitialAngle = random().whole(5, 175);
    sense = random().oneIn(2) ? -1 : 1;
    sweep.repeat(2, 1);
    edgeCheck.repeat(seconds(1), 1);
}

void spotlight::turn() {
    angle += sense;
    // Multiplying by sense makes one test serve both ways. From 90, the angle climbs to 120 and
    // turns, then falls to 60, where (60 - 90) * -1 is 30 again.
    if ((angle - InitialAngle) * sense >= 30) sense = -sense;
}

} // namespace game
