/*
 * Carries a star from fade-in to impact. A tap freezes it and queues it with the launcher of its
 * colour, which later calls launch; after the charge comes fall, and leave reports the star down.
 * The count has to balance: burst raises StarsFalling once for a star, and leave lowers it once.
 * New combo lines wait until that count is zero, because a fall clears DrawLines and comboLine
 * destroys itself on that.
 */
#include "battle/stars/star.h"

#include "battle/combos/combo_effect.h"
#include "battle/landscape/ground.h"
#include "battle/stars/launcher.h"
#include "battle/stars/star_effects.h"
#include "battle/targets/city_light.h"

#include <cmath>
#include <numbers>

namespace game {

star::star(StarColour colour) : Scrolling(infoOf(colour).star, layer::star, 3), Type(colour) {
    alpha = 0;
    brightPass = 1;
}

void star::onCreate() {
    Scrolling::onCreate();
    edgeCheck.repeat(seconds(1));
}

void star::recolour(StarColour colour) {
    Type = colour;
    sprite = &infoOf(colour).star;
}

void star::showAtOnce() {
    FadeIn = false;
    Visible = true;
    alpha = 1;
}

void star::onPress() {
    if (tappable()) Pressed = true;
}

void star::onReleaseAnywhere() {
    // Must come after onRelease, which takes the tap only while Pressed is still set.
    if (tappable()) Pressed = false;
}

void star::onRelease() {
    starLauncher* queue = launcher();
    if (!Pressed || !tappable() || state().BonusStarPrimed || !queue || !acceptsTap()) return;

    Active = false;
    LaunchPrep = true;
    // fade stops running once Active is false, so a star tapped half faded in is made whole here.
    alpha = 1;
    frame = 1;
    frameSpeed = 0.3;
    XToFall = aim();
    onTapped();
    mask = &spr_starCollision;
    play(snd_tapStar, 5, 0.5);
    queue->enqueue(*this);
}

// A star near an edge aims back toward the screen.
double star::aim() const {
    if (position.x < 50) return random().whole(20, 850);
    if (position.x > 750) return random().whole(-50, 780);
    return random().whole(0, 800);
}

void star::launch(int place) {
    // Place 0 falls after 18 frames and place 2 after 28. Without the max below, the first star's
    // charge delay would be 0 instead of 5.
    fallStart.start(18 + 5 * place);
    charge.start(5 * std::max(place, 1));
}

void star::chargeUp() { create<starCharge>(position); }

void star::showFlash() { create<starExplosionFlash>(position, Type); }

void star::fall() {
    LaunchPrep = false;
    Falling = true;
    linesToDraw.clear();
    launcher()->DrawLines = false;

    const double heading = direction(position, aimPoint());
    velocity = polar(20, heading);
    create<fallMask>(position, heading);
    create<cometide>(position, heading + 90);
    onFall();
}

void star::onStep() {
    if (!linesToDraw.empty() && launcher()->StarsFalling <= 0) drawComboLines();
    if (Falling && position.y > screenHeight + sprite->height) leave();
}

void star::drawComboLines() {
    // Emptying the list first makes this lay the lines once, not on every step.
    for (const Handle<star>& handle : std::exchange(linesToDraw, {})) {
        const star* other = handle.get();
        if (!other) continue;
        const Vec2 end = other->position;
        const double length = Type == StarColour::red ? distance(position, end) : gap(box(), end);
        layChain<comboLine>(*this, length, direction(position, end), launcher());
    }
}

void star::onCollisions() {
    if (Falling) forEachTouching<terrain>([this](const terrain& tile) { land(tile); });
    // land may just have destroyed the star.
    if (alive() && touches<cityLight>()) {
        FadeIn = false;
        FadeOut = true;
        onDimmed();
    }
}

void star::land(const terrain& tile) {
    leave();
    create<explosion>(position, Type);
    create<starExplosionFlash>(position, Type);
    if (Combo) create<comboEffect>(position, Type, tile.GroundAngle());
    onLanded();
}

void star::checkLeftEdge() {
    // A star launched but not yet falling is already in StarsFalling, and leave would not report
    // it, so the count would stay above zero.
    if (leftTheScreen(120) && !LaunchPrep) leave();
}

void star::leave() {
    // A star that drifts off untapped was not counted, so it must not lower the count.
    if (Falling) launcher()->starIsDown();
    destroy();
}

starLauncher* star::launcher() const {
    for (starLauncher& candidate : all<starLauncher>()) {
        if (candidate.serves(Type)) return &candidate;
    }
    return nullptr;
}

void star::fade() {
    if (FadeIn) {
        // Gains 0.01 a draw, so Visible comes on after about 10 draws and the star is whole after
        // about 100. On the way out, &= can turn Visible off but not on again.
        alpha += 0.01;
        Visible = !atMost(alpha, 0.1);
        FadeIn = !atLeast(alpha, 1);
    } else if (FadeOut) {
        fadeAway(0.02);
        Visible &= !atMost(alpha, 0.5);
    }
}

// At y 50 the zone is 100 taller than the sprite; from y 150 down it is just the sprite's height.
double star::forbiddenZoneHeight() const { return sprite->height + std::max(0.0, 150 - position.y); }

// The gem is faint for most of its fade-in, so a twinkle marks the place: bright as soon as the star takes a tap,
// growing and turning as the gem fills in, and gone once it is whole.
void star::drawBirth(Canvas& canvas) const {
    // Full from alpha 0.1 to 0.7, half at 0.85 and nothing at 1.
    const double shine = std::min(1.0, 10 * alpha) * std::clamp((1 - alpha) / 0.3, 0.0, 1.0);
    if (shine <= 0) return;
    // Grows from 0.45 to 0.8 and pulses 12% either way, five times in all.
    const double size = (0.45 + 0.35 * alpha) * (1 + 0.12 * std::sin(alpha * 10 * std::numbers::pi));
    canvas.sprite(spr_starBirth, position,
                  {.frame = 1.0 * indexOf(Type),
                   .scale = {size, size},
                   .angle = 90 * alpha,
                   .alpha = shine,
                   .glow = bright(shine)});
}

void star::onDraw(Canvas& canvas) {
    // A pause also clears Active, so the fade holds still while the star goes on being drawn.
    if (Active) fade();
    if (LaunchPrep) canvas.line(position, aimPoint(), rgb(128, 128, 128));
    Scrolling::onDraw(canvas);
    if (Active && FadeIn) drawBirth(canvas);
    if (state().BonusStarPrimed) {
        const Vec2 size{1.0 * sprite->width, forbiddenZoneHeight()};
        canvas.sprite(spr_bonusAreaStar, position.moved(-50, -50), {.crop = size});
    }
}

comboLine::comboLine(const Link& link, starLauncher* launcher)
    : ChainSegment(picture, layer::comboLine, link), launcher(*launcher) {
    brightPass = 1;
}

void comboLine::onStep() {
    const starLauncher* queue = launcher.get();
    if (!queue || !queue->DrawLines) destroy();
}

} // namespace game
