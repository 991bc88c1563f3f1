#pragma once

#include "state/game.h"
#include "ui/layers.h"
#include "ui/text_styles.h"

namespace game {

/// The base of every kind in the game: an instance with the game, the sound gate, the bright pass and the
/// modal lock at hand.
class Actor : public Instance {
public:
    Actor() : Instance(nullptr, layer::controlEffect) {}
    Actor(const Sprite& picture, int depth) : Instance(&picture, depth) {}

    Game& game() const { return static_cast<Game&>(world()); }
    Globals& state() const { return game().state; }
    Profile& profile() const { return game().profile; }
    Random& random() const { return game().random; }
    Audio& audio() const { return game().audio; }
    Device& device() const { return game().device; }

    template <class Kind, class... Args> Kind& create(Vec2 at, Args&&... args) const {
        return world().create<Kind>(at, std::forward<Args>(args)...);
    }

    /// Creates a part of this instance: it is destroyed when this is.
    template <class Kind, class... Args> Kind& attach(Vec2 at, Args&&... args) {
        Kind& part = create<Kind>(at, std::forward<Args>(args)...);
        parts.emplace_back(part);
        return part;
    }

    template <class Kind> World::Range<Kind> all() const { return world().all<Kind>(); }
    template <class Kind> Kind* first() const { return world().first<Kind>(); }
    template <class Kind> bool any() const { return first<Kind>() != nullptr; }

    /// Calls a member function on every instance of its class.
    template <class Kind, class... Params, class... Args>
    void tell(void (Kind::*event)(Params...), Args... args) const {
        for (Kind& instance : all<Kind>()) (instance.*event)(args...);
    }

    template <class... Kinds> void destroyAll() const {
        (tellAll<Kinds>([](Instance& each) { each.destroy(); }), ...);
    }

    template <class... Kinds> void setActive(bool active) const {
        (tellAll<Kinds>([active](Instance& each) { each.Active = active; }), ...);
    }

    /// The modal lock. What is created afterwards is not locked.
    void lockAll() const { setActive<Instance>(false); }
    void unlockAll() const { setActive<Instance>(true); }

    /// Visits the instances of a kind whose shape overlaps this one's, for as long as this one lives.
    template <class Kind, class Visit> void forEachTouching(Visit visit) const {
        const Shape own = shape();
        for (Kind& other : all<Kind>()) {
            if (alive() && own.overlaps(other.shape())) visit(other);
        }
    }

    template <class Kind> bool touches() const {
        bool found = false;
        forEachTouching<Kind>([&](Kind&) { found = true; });
        return found;
    }

    template <class Kind> bool anyCovers(Vec2 point) const {
        return std::ranges::any_of(all<Kind>(), [point](const Kind& other) { return other.covers(point); });
    }

    /// How many instances of a kind stand less than `reach` away, this one included if it is of the kind.
    template <class Kind> int countWithin(double reach) const {
        return static_cast<int>(std::ranges::count_if(
            all<Kind>(), [&](const Kind& other) { return distance(position, other.position) < reach; }));
    }

    /// Plays a sound, unless the player has switched sound off.
    void play(const Sound& sound, int priority = 10, double gain = 1) const {
        if (state().SoundOn) audio().play(sound, priority, gain);
    }
    void click() const { play(snd_buttonClick); }

    /// The strength to give a sprite's bright pass under the player's setting.
    double bright(double strength = 1) const { return state().Bright ? strength : 0; }

    /// A window hides where its picture is painted, while it is drawn at half strength or more.
    bool hides(Vec2 point) const override {
        return opaque && sprite && atLeast(alpha, 0.5) && paints(*sprite, frame, {position, scale, angle}, point);
    }

protected:
    /// Destroys the attached parts.
    void onDestroy() override {
        for (const Handle<Instance>& part : parts) part.destroy();
    }

    void onDraw(Canvas& canvas) override {
        if (sprite) canvas.sprite(*sprite, position, look(bright(brightPass * alpha)));
    }

    /// Lowers alpha by a step, and destroys the instance when none is left.
    void fadeAway(double step) {
        alpha -= step;
        if (atMost(alpha, 0)) destroy();
    }

    double brightPass = 0; ///< For the default drawing.
    /// For a window, a card or a box: a tap on its painted picture reaches nothing drawn under it, locked or not.
    /// Its sprite is one that the build traces.
    bool opaque = false;

private:
    template <class Kind, class Action> void tellAll(Action action) const {
        for (Kind& instance : all<Kind>()) action(instance);
    }

    std::vector<Handle<Instance>> parts;
};

/// A picture and nothing more.
class scenery : public Actor {
public:
    explicit scenery(const Sprite& picture, int depth = layer::backdrop) : Actor(picture, depth) {}
};

/// Plays its animation once and is gone.
template <class Base = Actor> class OneShot : public Base {
public:
    OneShot(const Sprite& picture, int depth, double speed) : Base(picture, depth) { this->frameSpeed = speed; }

protected:
    void onAnimationEnd() override { this->destroy(); }
};

} // namespace game
