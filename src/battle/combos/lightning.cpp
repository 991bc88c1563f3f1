/*
 * Spreads lightning through a chain of short-lived instances. The controller seats a point on each
 * target in reach and sends a spark towards it. When the spark's animation ends it wakes its
 * point, which tries to jump to a neighbour and then sets an alarm to strike its host. Any of them
 * may vanish in between, so they hold handles and check them before use.
 */
#include "battle/combos/lightning.h"

#include "battle/sound_controller.h"
#include "state/scripts.h"

namespace game {
namespace {

constexpr int firstTargets = 3;
constexpr int jumpsPerTarget = 3;
constexpr double firstReach = 150;
constexpr double jumpReach = 50;

Vec2 seatOn(const Instance& host) { return host.position.moved(0, -10); }

} // namespace

void comboPurpleController::onCreate() {
    for (int nth = 1; nth <= firstTargets; ++nth) {
        auto* target = instance_nth_nearest<destructible>(world(), position, nth);
        if (!target) break;
        const double length = gap(box(), target->box());
        // Reach is measured between boxes, so a large target further down the list may still be
        // close enough. Hence `continue` and not `break`.
        if (length > firstReach) continue;

        auto& point = create<comboPurplePoint>(target->position, *target, *this);
        create<comboPurpleSpark>(position, point, length, direction(position, target->position));
        // Three targets in reach give 9 jumps, which any one chain may use up.
        Jumps += jumpsPerTarget;
    }
    lifetime.start(seconds(10));
}

void comboPurpleController::onStep() {
    // With no target in reach this ends the controller on its first step.
    if (Jumps == 0) destroy();
}

comboPurplePoint::comboPurplePoint(destructible& host, comboPurpleController& controller)
    : pausable(spr_comboPurplePoint, layer::effect), Host(host), OriginalPoint(controller) {
    frameSpeed = 0.4;
}

void comboPurplePoint::onCreate() {
    follow.repeat(1, 2);
    tell(&soundController::playPurpleSparks);
}

void comboPurplePoint::followHost() {
    if (const destructible* host = Host.get()) position = seatOn(*host);
    else destroy();
}

void comboPurplePoint::sparkArrived() {
    if (auto* controller = OriginalPoint.get(); controller && controller->Jumps > 0) jump(*controller);
    // The strike follows whether or not a jump was made, even if the controller is gone.
    strike.start(5);
}

void comboPurplePoint::jump(comboPurpleController& controller) {
    destructible* nearest = nullptr;
    for (destructible& other : all<destructible>()) {
        // Only the point's own host is left out, so lightning can jump back to where it came from.
        if (&other == Host.get()) continue;
        if (!nearest || distance(position, other.position) < distance(position, nearest->position)) nearest = &other;
    }
    if (!nearest) return;
    const double length = gap(box(), nearest->box());
    // Only the nearest neighbour is tried. If it is out of reach, this chain ends and its jump
    // stays available to the others.
    if (length > jumpReach) return;

    auto& point = create<comboPurplePoint>(seatOn(*nearest), *nearest, controller);
    create<comboPurpleSpark>(position, point, length, direction(position, nearest->position));
    --controller.Jumps;
}

void comboPurplePoint::strikeHost() {
    destructible* host = Host.get();
    if (!host) return;
    host->takeBlow(Blow::combo, HitBunker);
    // If the host dies instead, followHost removes the point once the handle is empty.
    if (host->alive()) destroy();
}

comboPurpleSpark::comboPurpleSpark(comboPurplePoint& destination, double length, double heading)
    : OneShot(spr_comboPurpleSpark, layer::effect, 0.3), NewPoint(destination) {
    // Stretches the picture across the gap: a gap twice its width gives a scale of 2.
    scale.x = length / sprite->width;
    angle = heading;
}

void comboPurpleSpark::onCreate() { tell(&soundController::playPurpleSparks); }

void comboPurpleSpark::onAnimationEnd() {
    if (comboPurplePoint* point = NewPoint.get()) point->sparkArrived();
    destroy();
}

} // namespace game
