/*
 * Runs a room's instances through the phases of each frame in order of creation, then draws them
 * from back to front. A request for another room ends the phase under way and skips the later
 * ones, and draw() then makes the change. Destroyed instances stay in the lists until sweep()
 * frees them after drawing, or as their room closes, so a list can be walked by index while
 * handlers create and destroy.
 */
#include "platform/world.h"

#include <utility>

namespace platform {

// Serials are never reused, so no two instances tie and std::sort(), which may swap equals, still
// gives one fixed order.
bool World::drawnBefore(const Instance* a, const Instance* b) {
    return a->depth != b->depth ? a->depth > b->depth : a->serial < b->serial;
}

void World::open(const Room& room) {
    goTo(room);
    draw();
}

void World::close() {
    for (Instance& instance : all<Instance>()) instance.onRoomEnd();
    for (Instance* instance : byCreation) instance->destroyed = true;
    // Without this, sweep() would return at once and the old room's instances would stay.
    anyDestroyed = true;
    sweep();
    // adopt() tests a newcomer against each kind listed here, so the old room's lookups are not
    // carried over.
    byKind.clear();
}

void World::runFrame(const Input& input) {
    ++frameNumber;
    phase([](Instance& instance) { instance.onDeviceAnswers(); });
    ringAlarms();
    deliver(input);
    advance();
    draw();
}

void World::deactivateAllBut(const Instance& survivor) {
    for (Instance* instance : byCreation) instance->deactivated = instance != &survivor;
}

void World::activateAll() {
    for (Instance* instance : byCreation) instance->deactivated = false;
}

Instance& World::adopt(std::unique_ptr<Instance> instance, Vec2 at) {
    if (freeSlots.empty()) {
        freeSlots.push_back(slots.size());
        slots.emplace_back();
    }
    Instance& adopted = *instance;
    adopted.home = this;
    adopted.position = at;
    // Slots are used again but serials are not, which lets a Handle tell the instance it was made
    // for from a later tenant of the same slot.
    adopted.serial = ++lastSerial;
    adopted.slot = freeSlots.back();
    freeSlots.pop_back();
    slots[adopted.slot] = std::move(instance);

    byCreation.push_back(&adopted);
    byDepth.push_back(&adopted);
    // membersOf() fills a list only once, so lists that exist must take in newcomers here.
    for (auto& [belongs, members] : byKind) {
        if (belongs(adopted)) members.push_back(&adopted);
    }
    return adopted;
}

const std::vector<Instance*>& World::membersOf(KindTest test) {
    const auto [entry, isNew] = byKind.try_emplace(test);
    if (isNew) {
        std::ranges::copy_if(byCreation, std::back_inserter(entry->second),
                             [test](const Instance* instance) { return test(*instance); });
    }
    return entry->second;
}

/// Gives an event to the instances that exist as the phase begins, until one asks for another room.
template <class Event> void World::phase(Event event) {
    // The end is fixed and elements are reached by index, because a handler that creates an
    // instance may make the vector reallocate.
    for (std::size_t i = 0, end = byCreation.size(); i < end && !nextRoom; ++i) {
        if (byCreation[i]->present()) event(*byCreation[i]);
    }
}

void World::ringAlarms() {
    for (std::size_t i = 0, end = byCreation.size(); i < end; ++i) {
        Instance& instance = *byCreation[i];
        for (Alarm* alarm = instance.alarms; alarm && instance.alive() && !nextRoom; alarm = alarm->next) {
            if (!alarm->running()) continue;
            if (instance.held || instance.deactivated) {
                // Keeps the time left unchanged: an alarm due at frame 100 whose instance is held
                // for 5 frames rings at 105.
                ++alarm->due;
            } else if (alarm->due <= frameNumber) {
                // Set before ringing, so that a handler which sets the alarm anew has the last
                // word. With period 30, one that rings at frame 100 is next due at 130.
                alarm->due = alarm->period > 0 ? frameNumber + alarm->period : 0;
                alarm->ring();
            }
        }
    }
}

void World::deliver(const Input& input) {
    using enum Input::Action;
    pointerAt = input.pointer.value_or(pointerAt);

    if (input.action == press || input.action == release) {
        pointerIsDown = input.action == press;
        // Found once, before any handler runs: a cover that goes away on this press still keeps it
        // from what lies behind. The cover itself and whatever is in front of it do get the press.
        const Instance* cover = frontmostHiding(pointerAt);
        phase([this, cover](Instance& instance) {
            if (!instance.covers(pointerAt) || (cover && drawnBefore(&instance, cover))) return;
            pointerIsDown ? instance.onPress() : instance.onRelease();
        });
    }
    if (pointerIsDown) phase([](Instance& instance) { instance.onHeldAnywhere(); });
    if (input.action == release) phase([](Instance& instance) { instance.onReleaseAnywhere(); });
    if (input.action == back) phase([](Instance& instance) { instance.onBack(); });
}

const Instance* World::frontmostHiding(Vec2 point) const {
    const Instance* front = nullptr;
    for (const Instance* instance : byCreation) {
        if (instance->present() && instance->hides(point) && (!front || drawnBefore(front, instance))) front = instance;
    }
    return front;
}

void World::advance() {
    const auto unlessHeld = [this](auto event) {
        phase([event](Instance& instance) {
            if (!instance.held) event(instance);
        });
    };
    // Each event is a phase of its own, so collisions are looked for only after all the moves are
    // made.
    unlessHeld([](Instance& instance) { instance.onStep(); });
    unlessHeld([](Instance& instance) { instance.position += instance.velocity; });
    unlessHeld([](Instance& instance) { instance.onCollisions(); });
    unlessHeld([](Instance& instance) {
        if (!instance.sprite || instance.frameSpeed == 0) return;
        instance.frame += instance.frameSpeed;
        if (!atLeast(instance.frame, instance.sprite->frames)) return;
        // Keeps the part beyond the last frame: with 4 frames, 3.9 + 0.2 becomes 0.1. It comes
        // before onAnimationEnd(), so a frame set by that handler stays.
        instance.frame = std::max(0.0, instance.frame - instance.sprite->frames);
        instance.onAnimationEnd();
    });
}

void World::draw() {
    // An onDraw() may ask for another room too; what was drawn so far is then dropped and the new
    // room drawn instead.
    do {
        while (nextRoom) changeRoom();

        // Only the newcomers at the end are out of order, as a rule.
        const auto unsorted = std::ranges::is_sorted_until(byDepth, drawnBefore);
        // With depths 100, 50, 0, 75 the sorted part ends before 75; only that tail is sorted,
        // then merged in after 100.
        std::sort(unsorted, byDepth.end(), drawnBefore);
        std::ranges::inplace_merge(byDepth, unsorted, drawnBefore);

        drawn.clear();
        for (std::size_t i = 0, end = byDepth.size(); i < end && !nextRoom; ++i) {
            if (byDepth[i]->present()) byDepth[i]->onDraw(drawn);
        }
    } while (nextRoom);
    sweep();
}

void World::changeRoom() {
    close();
    // Comes after close(), so onRoomEnd() still sees the old room, and before the phase below,
    // which would give no onCreate() while nextRoom is set.
    currentRoom = std::exchange(nextRoom, nullptr);
    furnish(*this, *currentRoom);
    phase([](Instance& instance) { instance.onCreate(); });
}

void World::sweep() {
    if (!std::exchange(anyDestroyed, false)) return;
    const auto gone = [](const Instance* instance) { return instance->destroyed; };
    // The other lists come first, since `gone` reads the instance through its pointer and the pass
    // over byCreation frees it.
    std::erase_if(byDepth, gone);
    for (auto& [belongs, members] : byKind) std::erase_if(members, gone);
    std::erase_if(byCreation, [this](const Instance* instance) {
        if (!instance->destroyed) return false;
        freeSlots.push_back(instance->slot);
        slots[freeSlots.back()].reset();
        return true;
    });
}

} // namespace platform
