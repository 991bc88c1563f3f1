#include "battle/landscape/distance.h"

#include "battle/landscape/ground.h"

namespace game {

void Panorama::onStep() {
    // A step early, and measured from this tile, or a gap would open between the two.
    if (!NextSpawned && position.x + velocity.x <= 0) {
        NextSpawned = true;
        makeSuccessor(position.moved(screenWidth, 0)).velocity = velocity;
    }
    if (leftTheScreen(screenWidth)) destroy();
}

void background::onDraw(Canvas& canvas) {
    canvas.sprite(spr_background, position, {.tint = state().Current.SkyColor, .glow = nightBright()});
    canvas.sprite(spr_backgroundStars, position, {.glow = nightBright()});
}

void hills::onDraw(Canvas& canvas) {
    canvas.sprite(*sprite, position, {.tint = groundTint(state()), .glow = bright(0.5)});
}

} // namespace game
