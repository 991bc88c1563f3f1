#pragma once

#include "platform/input.h"
#include "platform/instance.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <unordered_map>

namespace platform {

/// A screen. Rooms are constants, told apart by their address.
struct Room {
    std::string_view name;
};

/// The current room's instances, and the frame that runs them.
class World {
public:
    /// Places a room's instances.
    using Furnisher = std::function<void(World&, const Room&)>;

    explicit World(Furnisher furnisher) : furnish(std::move(furnisher)) {}
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// From outside a frame: makes and draws a room.
    void open(const Room& room);
    /// From outside a frame: ends the current room.
    void close();
    void runFrame(const Input& input = {});

    /// From a handler: changes room when the handler returns. Nothing in the old room gets its onDestroy().
    void goTo(const Room& room) { nextRoom = &room; }
    const Room& room() const { return *currentRoom; }
    bool in(const Room& room) const { return currentRoom == &room; }

    std::int64_t frame() const { return frameNumber; }
    Vec2 pointer() const { return pointerAt; }
    bool pointerDown() const { return pointerIsDown; }
    Canvas& canvas() { return drawn; }

    /// For the furnisher. A room's instances all exist before the first of them gets its onCreate().
    template <class Kind, class... Args> Kind& place(Vec2 at, Args&&... args) {
        return static_cast<Kind&>(adopt(std::make_unique<Kind>(std::forward<Args>(args)...), at));
    }

    /// Makes an instance and runs its onCreate(). It joins the frame from the next phase on.
    template <class Kind, class... Args> Kind& create(Vec2 at, Args&&... args) {
        Kind& made = place<Kind>(at, std::forward<Args>(args)...);
        static_cast<Instance&>(made).onCreate();
        return made;
    }

    /// The instances of a kind as of a lookup, in order of creation. Safe to create and destroy while walking.
    template <class Kind> class Range {
    public:
        class Iterator {
        public:
            using value_type = Kind;
            using difference_type = std::ptrdiff_t;

            Iterator() = default;
            explicit Iterator(const std::vector<Instance*>& members) : members(&members), end(members.size()) {
                skipAbsent();
            }

            Kind& operator*() const { return static_cast<Kind&>(*(*members)[index]); }
            Iterator& operator++() {
                ++index;
                skipAbsent();
                return *this;
            }
            void operator++(int) { ++*this; }
            bool operator==(std::default_sentinel_t) const { return index == end; }

        private:
            void skipAbsent() {
                while (index < end && !(*members)[index]->present()) ++index;
            }

            const std::vector<Instance*>* members = nullptr;
            std::size_t index = 0;
            std::size_t end = 0;
        };

        explicit Range(const std::vector<Instance*>& members) : members(&members) {}
        Iterator begin() const { return Iterator(*members); }
        std::default_sentinel_t end() const { return {}; }

    private:
        const std::vector<Instance*>* members;
    };

    /// Every instance of a kind, subclasses included. Costs their number, not the room's.
    template <class Kind> Range<Kind> all() { return Range<Kind>(membersOf(&isA<Kind>)); }

    template <class Kind> Kind* first() {
        for (Kind& instance : all<Kind>()) return &instance;
        return nullptr;
    }

    template <class Kind> int count() { return static_cast<int>(std::ranges::distance(all<Kind>())); }

    /// Puts every other instance to sleep: it keeps its state, but gets no event and is in no lookup.
    void deactivateAllBut(const Instance& survivor);
    void activateAll();

private:
    friend class Instance;
    template <class> friend class Handle;

    using KindTest = bool (*)(const Instance&);
    template <class Kind> static bool isA(const Instance& instance) {
        if constexpr (std::is_same_v<Kind, Instance>) return true;
        else return dynamic_cast<const Kind*>(&instance) != nullptr;
    }

    Instance& adopt(std::unique_ptr<Instance> instance, Vec2 at);
    const std::vector<Instance*>& membersOf(KindTest test);

    template <class Event> void phase(Event event);
    void ringAlarms();
    void deliver(const Input& input);
    /// The order of drawing: higher depth first, and ties in order of creation.
    static bool drawnBefore(const Instance* a, const Instance* b);
    /// The instance drawn in front of all others that hide the point, if any.
    const Instance* frontmostHiding(Vec2 point) const;
    void advance();
    void draw();
    void changeRoom();
    void sweep();

    Furnisher furnish;
    const Room* currentRoom = nullptr;
    const Room* nextRoom = nullptr;
    std::int64_t frameNumber = 0;
    Vec2 pointerAt;
    bool pointerIsDown = false;
    Canvas drawn;

    std::vector<std::unique_ptr<Instance>> slots;
    std::vector<std::size_t> freeSlots;
    std::uint64_t lastSerial = 0;
    bool anyDestroyed = false;

    std::vector<Instance*> byCreation;
    std::vector<Instance*> byDepth;
    std::unordered_map<KindTest, std::vector<Instance*>> byKind; ///< One list for each kind ever looked up.
};

/// A reference to an instance that reads as empty once the instance is gone.
template <class Kind> class Handle {
public:
    Handle() = default;
    Handle(Kind& target) : Handle(&static_cast<Instance&>(target)) {}

    Kind* get() const {
        Instance* tenant = world ? world->slots[slot].get() : nullptr;
        return tenant && tenant->serial == serial && tenant->alive() ? static_cast<Kind*>(tenant) : nullptr;
    }

    void destroy() const {
        if (Kind* target = get()) target->destroy();
    }

private:
    explicit Handle(const Instance* target) : world(target->home), slot(target->slot), serial(target->serial) {}

    const World* world = nullptr;
    std::size_t slot = 0;
    std::uint64_t serial = 0;
};

} // namespace platform
