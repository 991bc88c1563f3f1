#pragma once

#include "platform/canvas.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class Instance;
class World;

/// A countdown that belongs to an instance. Started with N in frame f, it rings in frame f + N.
/// Fractions round to the nearest frame, and to at least one. An instance's alarms ring in the order declared.
class Alarm {
public:
    Alarm(Instance* owner, std::function<void()> ring);
    Alarm(const Alarm&) = delete;
    Alarm& operator=(const Alarm&) = delete;

    void start(double frames) { arm(frames, 0); }
    void repeat(int frames) { arm(frames, frames); }
    void repeat(int frames, int firstAfter) { arm(firstAfter, frames); }
    void stop() { due = 0; }
    bool running() const { return due != 0; }

private:
    friend class World;

    void arm(double frames, int newPeriod);

    Instance& owner;
    std::function<void()> ring;
    Alarm* next = nullptr;
    std::int64_t due = 0;
    int period = 0;
};

/// One thing in a room. A kind of thing is a subclass that answers the events it cares about.
/// A constructor only takes what defines the instance; the world is there from onCreate() on.
class Instance {
public:
    Instance() = default;
    Instance(const Sprite* sprite, int depth) : sprite(sprite), depth(depth) {}
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    virtual ~Instance() = default;

    /// Leaves every lookup and runs onDestroy(), at once and only once. The memory lasts to the frame's end.
    void destroy();
    bool alive() const { return !destroyed; }

    /// The name of the instance's class.
    std::string kind() const;

    bool hasShape() const { return mask != nullptr || sprite != nullptr; }
    /// The mask's shape, or else the sprite's, where the instance stands. With neither, a point.
    Shape shape() const;
    Rect box() const { return shape().bounds(); }
    bool covers(Vec2 point) const { return hasShape() && shape().contains(point); }
    /// Whether what the instance draws hides the point from what is drawn under it. A press or a release goes
    /// down to the first instance that hides its point, and no further.
    virtual bool hides(Vec2 point) const;

    /// The instance's own frame, scale, angle and alpha, with an additive pass of the given strength.
    Look look(double glow = 0) const {
        return {.frame = frame, .scale = scale, .angle = angle, .alpha = alpha, .glow = glow};
    }

    Vec2 position;
    Vec2 velocity;
    const Sprite* sprite = nullptr;
    const Sprite* mask = nullptr;
    double frame = 0;
    double frameSpeed = 0;
    Vec2 scale{1, 1};
    double angle = 0;
    double alpha = 1;
    int depth = 0;      ///< Higher is drawn first.
    bool Active = true; ///< The runtime only keeps this flag; each kind decides what it means.

protected:
    World& world() const { return *home; }

    /// While held, time stands still for the instance: no alarm, step, motion, collision or animation.
    bool held = false;

    virtual void onCreate() {}
    virtual void onDestroy() {}
    virtual void onRoomEnd() {}

    // The events of a frame, in their order. Alarms ring after the first, and motion follows the step.
    virtual void onDeviceAnswers() {}
    virtual void onPress() {}
    virtual void onRelease() {}
    virtual void onHeldAnywhere() {}
    virtual void onReleaseAnywhere() {}
    virtual void onBack() {}
    virtual void onStep() {}
    virtual void onCollisions() {}
    virtual void onAnimationEnd() {}
    /// Runs exactly once a frame, with or without a window, so it may change the game.
    virtual void onDraw(Canvas& canvas);

private:
    friend class Alarm;
    friend class World;
    template <class> friend class Handle;

    bool present() const { return !destroyed && !deactivated; }

    World* home = nullptr;
    Alarm* alarms = nullptr;
    std::uint64_t serial = 0; ///< Rises with each instance made, so it orders them and tells a slot's tenants apart.
    std::size_t slot = 0;
    bool destroyed = false;
    bool deactivated = false;
};

} // namespace platform
