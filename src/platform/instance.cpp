/*
 * Binds alarms to their instance in a linked list and gives instances their default life cycle,
 * shape and drawing. An alarm never unlinks itself, so it must last as long as its owner.
 */
#include "platform/instance.h"

#include "platform/world.h"

#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace platform {

Alarm::Alarm(Instance* owner, std::function<void()> ring) : owner(*owner), ring(std::move(ring)) {
    Alarm** last = &owner->alarms;
    while (*last) last = &(*last)->next;
    *last = this;
}

void Alarm::arm(double frames, int newPeriod) {
    // At least one frame ahead, as a due of 0 means stopped. Started in frame 10 with 2.5, it is
    // due in 13.
    due = owner.world().frame() + std::max(1L, std::lround(frames));
    period = newPeriod;
}

void Instance::destroy() {
    if (destroyed) return;
    // Set before onDestroy(), so that a destroy() called from there returns at once.
    destroyed = true;
    home->anyDestroyed = true;
    onDestroy();
}

std::string Instance::kind() const {
    const std::unique_ptr<char, void (*)(void*)> qualified(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, nullptr), std::free);
    const std::string_view name = qualified.get();
    // Without a colon, npos + 1 wraps to 0 and the whole name is kept.
    return std::string(name.substr(name.rfind(':') + 1));
}

Shape Instance::shape() const {
    const Sprite* source = mask ? mask : sprite;
    return (source ? source->shape : Shape::box({})).placed({position, scale, angle});
}

bool Instance::hides(Vec2) const { return false; }

void Instance::onDraw(Canvas& canvas) {
    if (sprite) canvas.sprite(*sprite, position, look());
}

} // namespace platform
