#include "battle/targets/tree.h"

#include "battle/combos/combo_effect.h"
#include "battle/powers/moonfall.h"
#include "battle/targets/unlock_control.h"

namespace game {

void tree::onCreate() {
    destructible::onCreate();
    piece = &drawPiece(PieceKind::tree);
    sprite = &piece->picture;
}

void tree::onStep() {
    if (growthLeft == 0) return;
    --growthLeft;
    --position.y;
}

void tree::onWrecked() {
    create<destroyTree>(position);
    pay(*this, {.points = 10, .weight = 10});
    tell(&unlockControl::note, piece);
}

// The night's tints are too dark for a tree to stand out by them alone on a dim screen, so the moon lights it.
void tree::onDraw(Canvas& canvas) {
    const PlanetRecord& planet = state().Current;
    canvas.sprite(*sprite, position,
                  {.tint = state().GameOver ? planet.TreeColorDay : planet.TreeColor, .glow = nightBright()});
    if (!state().GameOver) canvas.sprite(*sprite, position, {.frame = moonlit});
}

void destroyTree::onCreate() {
    GroundEffect::onCreate();
    frameSpeed = random().real(0.3, 0.5);
    // Everything else that fells a tree makes its own noise.
    if (touches<comboGreenGas>() || touches<fallenMoon>()) play(snd_treeExplosion, 4);
}

} // namespace game
