/*
 * Pins down the order in which a World gives events to its instances, and what happens when they
 * are made, destroyed, put to sleep or moved to another room in the middle of a frame. Probes
 * write every event to one shared log and can run an action of the test's on it. The fixture's
 * frame clears that log, runs one frame and returns what was logged, so most tests compare a
 * single list. Instances must be made before the frame whose events they are to show.
 */
#include "platform/world.h"

#include <gmock/gmock.h>

namespace platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Log = std::vector<std::string>;

// The shape reaches 10 to each side of the position, so an instance at the origin lies under a
// press at the origin and one at x = 50 does not.
constexpr Sprite tile{"tile", 20, 20, 2, {10, 10}, Shape::box({-10, -10, 10, 10})};
constexpr Room hall{"hall"};
constexpr Room cellar{"cellar"};

/// Logs each event as "name.event", then does whatever the test has asked for on that event.
class Probe : public Instance {
public:
    Probe(Log& log, std::string name, int depth = 0) : Instance(&tile, depth), name(std::move(name)), log(log) {}

    bool hides(Vec2 point) const override { return opaque && covers(point); }

    using Instance::held;
    const std::string name;
    bool opaque = false;
    // Keyed by the bare event, such as "step", without the name that the log puts before it.
    std::map<std::string, std::function<void()>> on;
    Alarm alarm{this, [this] { note("alarm"); }};

private:
    void note(const std::string& event) {
        // Logged before the action runs, so whatever the action causes stands after its cause in
        // the log.
        log.push_back(name + "." + event);
        // Asking first matters: on[event] alone would add an empty function, and calling that
        // throws.
        if (on.contains(event)) on[event]();
    }

    void onCreate() override { note("create"); }
    void onDestroy() override { note("destroy"); }
    void onRoomEnd() override { note("roomEnd"); }
    void onDeviceAnswers() override { note("answers"); }
    void onPress() override { note("press"); }
    void onRelease() override { note("release"); }
    void onHeldAnywhere() override { note("heldAnywhere"); }
    void onReleaseAnywhere() override { note("releaseAnywhere"); }
    void onBack() override { note("back"); }
    void onStep() override { note("step"); }
    void onCollisions() override { note("collisions"); }
    void onAnimationEnd() override { note("animationEnd"); }
    void onDraw(Canvas&) override { note("draw"); }

    Log& log;
};

// A second type under Probe, to show that a walk over Probes includes derived ones while they can
// still be counted apart.
class SubProbe : public Probe {
    using Probe::Probe;
};

class WorldTest : public testing::Test {
protected:
    WorldTest() { world.open(hall); }

    // Made at the origin. The "create" it logs is wiped by the next frame(), so it shows only for
    // instances made during a frame.
    Probe& make(const std::string& name, int depth = 0) { return world.create<Probe>({}, log, name, depth); }

    /// The events of one frame.
    Log frame(const Input& input = {}) {
        log.clear();
        world.runFrame(input);
        return log;
    }

    /// The frames, of the next so many, in which an event happens.
    std::vector<int> framesWith(const std::string& event, int frames) {
        // Counts from 1, the very next frame, and really runs all the frames, so a second call
        // goes on from where the first ended.
        std::vector<int> found;
        for (int i = 1; i <= frames; ++i) {
            if (std::ranges::count(frame(), event) > 0) found.push_back(i);
        }
        return found;
    }

    static Log only(const std::string& event, Log events) {
        std::erase_if(events, [&](const std::string& each) { return !each.ends_with("." + event); });
        return events;
    }

    // The log and the furnishing stand before the world, so they are destroyed after it: its
    // probes refer to the log.
    Log log;
    std::function<void()> furnishCellar;
    // Only the cellar calls furnishCellar, so a test that stays in the hall can leave it empty.
    // One that opens the cellar has to set it first, as calling an empty function throws.
    World world{[this](World&, const Room& room) {
        if (&room == &cellar) furnishCellar();
    }};
};

TEST_F(WorldTest, AFrameGivesItsEventsInOrder) {
    Probe& a = make("a");
    a.alarm.start(1);
    // The sprite has two images, so a speed of 2 runs through them and ends the animation in every
    // frame.
    a.frameSpeed = 2;
    EXPECT_THAT(frame(Input::press({})), ElementsAre("a.answers", "a.alarm", "a.press", "a.heldAnywhere", "a.step",
                                                     "a.collisions", "a.animationEnd", "a.draw"));
    a.frameSpeed = 0;
    // No release has come since the press, so "heldAnywhere" goes on in this frame; the release
    // below ends it.
    EXPECT_THAT(frame(Input::back()),
                ElementsAre("a.answers", "a.heldAnywhere", "a.back", "a.step", "a.collisions", "a.draw"));

    make("b");
    // Each phase goes through all instances, in order of creation, before the next phase begins.
    EXPECT_THAT(frame(Input::release({})), ElementsAre("a.answers", "b.answers", "a.release", "b.release",
                                                       "a.releaseAnywhere", "b.releaseAnywhere", "a.step", "b.step",
                                                       "a.collisions", "b.collisions", "a.draw", "b.draw"));
}

TEST_F(WorldTest, MotionComesBetweenTheStepAndTheCollisions) {
    Probe& a = make("a");
    a.velocity = {3, 0};
    std::vector<double> seen;
    // Both events share one action, so the two values are x before and after the motion of the
    // same frame.
    a.on["step"] = a.on["collisions"] = [&] { seen.push_back(a.position.x); };
    frame();
    EXPECT_THAT(seen, ElementsAre(0, 3));
}

TEST_F(WorldTest, APressReachesEverythingUnderItAndNothingElse) {
    make("a");
    make("away").position = {50, 0};
    make("locked").Active = false;
    make("shapeless").sprite = nullptr;
    // Active being false does not keep a press away, but an instance without a sprite has no shape
    // to be hit.
    EXPECT_THAT(only("press", frame(Input::press({}))), ElementsAre("a.press", "locked.press"));
}

TEST_F(WorldTest, APressOrAReleaseGoesNoDeeperThanTheFirstThingThatHidesItsPoint) {
    make("under", 5);
    make("level with the window, but earlier", 3);
    make("window", 3).opaque = true;
    Probe& level = make("level with the window, and later", 3);
    make("over", 1);
    Probe& elsewhere = make("window elsewhere", 0);
    elsewhere.position = {50, 0};
    elsewhere.opaque = true;
    for (const Input& input : {Input::press({}), Input::release({})}) {
        const std::string event = input.action == Input::Action::press ? "press" : "release";
        // At equal depth the later one lies on top, so the window hides the earlier instance at
        // depth 3 but not the later. It receives the event itself, and the opaque one at x = 50
        // hides nothing here.
        EXPECT_THAT(only(event, frame(input)),
                    ElementsAre("window." + event, level.name + "." + event, "over." + event));
    }

    Probe& asleep = make("asleep window", 0);
    asleep.opaque = true;
    // Everything but "wakeful" falls asleep, and a sleeping window hides nothing, although it lies
    // above.
    world.deactivateAllBut(make("wakeful", 5));
    EXPECT_THAT(only("press", frame(Input::press({}))), ElementsAre("wakeful.press"));
}

TEST_F(WorldTest, HigherDepthIsDrawnFirstAndTiesInOrderOfCreation) {
    Probe& a = make("a", 1);
    make("b", 5);
    make("c", 1);
    EXPECT_THAT(only("draw", frame()), ElementsAre("b.draw", "a.draw", "c.draw"));
    a.depth = 5;
    make("d", 5);
    // At depth 5 "a" comes before "b" because it was created first; when it moved to that depth
    // does not count.
    EXPECT_THAT(only("draw", frame()), ElementsAre("a.draw", "b.draw", "d.draw", "c.draw"));
}

TEST_F(WorldTest, AnAlarmRingsOnTimeWhereverInTheFrameItWasSet) {
    Probe& before = make("before");
    Probe& setter = make("setter");
    Probe& after = make("after");
    for (const char* event : {"answers", "alarm", "step", "draw"}) {
        // One target has its turn before the setter and one after it, so in the alarm phase itself
        // the first has been passed and the second is still to come. Both must ring three frames
        // later, not counting the frame in which they were set.
        for (Probe* target : {&before, &after}) {
            setter.alarm.start(1);
            setter.on[event] = [&] { target->alarm.start(3); };
            frame();
            // Otherwise the setter would start the target's alarm anew in each frame and it would
            // never ring.
            setter.on.clear();
            EXPECT_THAT(framesWith(target->name + ".alarm", 8), ElementsAre(3)) << event << " " << target->name;
        }
    }
}

TEST_F(WorldTest, AlarmsRoundRepeatAndStop) {
    Probe& a = make("a");
    // Times round to the nearest whole frame, but never below 1: 2.4 rings in 2, 2.6 in 3, and 0
    // or -5 in the next frame.
    for (const auto& [frames, ringsIn] : {std::pair{2.4, 2}, {2.6, 3}, {0.2, 1}, {0, 1}, {-5, 1}}) {
        a.alarm.start(frames);
        EXPECT_THAT(framesWith("a.alarm", 5), ElementsAre(ringsIn)) << frames;
    }
    // First rings in 1 frame, then every 3. After 1, 4 and 7 the next is due in frame 10, the
    // second of the following run of 8, where the alarm stops itself.
    a.alarm.repeat(3, 1);
    EXPECT_THAT(framesWith("a.alarm", 8), ElementsAre(1, 4, 7));
    a.on["alarm"] = [&] { a.alarm.stop(); };
    EXPECT_THAT(framesWith("a.alarm", 8), ElementsAre(2));
}

TEST_F(WorldTest, TimeStandsStillForTheHeldAndTheSleeping) {
    Probe& a = make("a");
    a.velocity = {1, 0};
    a.alarm.start(2);
    a.held = true;
    // A held instance still hears answers and is drawn, but it neither steps nor moves, and its
    // alarm does not count down.
    EXPECT_THAT(frame(), ElementsAre("a.answers", "a.draw"));
    a.held = false;

    world.deactivateAllBut(make("b"));
    EXPECT_EQ(world.count<Probe>(), 1);
    EXPECT_THAT(frame(), testing::Each(testing::StartsWith("b.")));
    world.activateAll();

    EXPECT_EQ(a.position.x, 0);
    // Neither the held frame nor the sleeping one was counted, so the alarm still has its full 2
    // frames to go.
    EXPECT_THAT(framesWith("a.alarm", 5), ElementsAre(2));
}

TEST_F(WorldTest, SmallFrameStepsEndAnAnimationOnTime) {
    // Two images at 0.1 a frame take 20 frames. As 0.1 has no exact binary form, a plain sum of
    // the steps drifts, and the end must not slip by a frame for that.
    make("a").frameSpeed = 0.1;
    EXPECT_THAT(framesWith("a.animationEnd", 60), ElementsAre(20, 40, 60));
}

TEST_F(WorldTest, ANewcomerJoinsFromTheNextPhase) {
    // "b" gets its create at once but no step in this frame, and joins the others from the
    // collisions on.
    make("a").on["step"] = [&] { make("b"); };
    EXPECT_THAT(frame(),
                ElementsAre("a.answers", "a.step", "b.create", "a.collisions", "b.collisions", "a.draw", "b.draw"));
}

TEST_F(WorldTest, DestroyingActsAtOnceAndOnlyOnce) {
    Probe& a = make("a");
    Probe& b = make("b");
    // Destroying "b" again from its own destroy event must neither log it twice nor recurse
    // without end.
    b.on["destroy"] = [&] { b.destroy(); };
    a.on["step"] = [&] {
        b.destroy();
        a.destroy();
        // Both are gone for every search at once, yet the running action of "a" may finish and
        // still use its name.
        EXPECT_EQ(world.first<Probe>(), nullptr);
        log.push_back(a.name + " finishes");
    };
    EXPECT_THAT(frame(), ElementsAre("a.answers", "b.answers", "a.step", "b.destroy", "a.destroy", "a finishes"));
    EXPECT_THAT(frame(), IsEmpty());
}

TEST_F(WorldTest, AWalkSkipsWhatIsDestroyedOrMadeDuringIt) {
    make("a");
    Probe& b = make("b");
    world.create<SubProbe>({}, log, "c");
    Log visited;
    for (Probe& each : world.all<Probe>()) {
        visited.push_back(each.name);
        // On the second visit "b" is already destroyed, and the repeated call does nothing.
        b.destroy();
        each.destroy();
        // A walk that relied on its container standing still would break under a hundred newcomers
        // at each visit. None of them is visited: two visits leave 200.
        for (int i = 0; i < 100; ++i) make("new");
    }
    EXPECT_THAT(visited, ElementsAre("a", "c"));
    EXPECT_EQ(world.count<Probe>(), 200);
    EXPECT_EQ(world.count<SubProbe>(), 0);
}

TEST_F(WorldTest, AHandleStaysEmptyOnceItsTargetIsGone) {
    const Handle<Probe> first = make("first");
    first.destroy();
    EXPECT_EQ(first.get(), nullptr);
    // A frame in between lets the world clear away the destroyed instance, so that the newcomer
    // may take its place.
    frame();

    const Handle<Probe> heir = make("heir to the slot");
    EXPECT_EQ(first.get(), nullptr);
    // Destroying through the stale handle must not hit the heir.
    first.destroy();
    EXPECT_NE(heir.get(), nullptr);

    furnishCellar = [&] { world.place<Probe>({}, log, "c"); };
    world.open(cellar);
    EXPECT_EQ(heir.get(), nullptr);
}

TEST_F(WorldTest, ARoomChangeEndsTheOldRoomQuietlyAndOnlyDrawsTheNewOne) {
    furnishCellar = [&] {
        // Placed instances get their create only once the whole room is furnished, so "c" already
        // finds "d" there.
        world.place<Probe>({}, log, "c").on["create"] = [&] { EXPECT_EQ(world.count<Probe>(), 2); };
        world.place<Probe>({}, log, "d");
    };
    make("a").on["release"] = [&] {
        // The change waits for the running action, then cuts the phase short: "b" gets no release.
        // The old instances get a roomEnd but no destroy.
        world.goTo(cellar);
        log.emplace_back("a finishes");
    };
    make("b");
    EXPECT_THAT(frame(Input::release({})), ElementsAre("a.answers", "b.answers", "a.release", "a finishes", "a.roomEnd",
                                                       "b.roomEnd", "c.create", "d.create", "c.draw", "d.draw"));
    EXPECT_TRUE(world.in(cellar));
    EXPECT_THAT(only("step", frame()), ElementsAre("c.step", "d.step"));
}

TEST_F(WorldTest, ARoomChangeWhileDrawingLeavesNothingOfTheOldPicture) {
    furnishCellar = [&] { world.place<Probe>({}, log, "c"); };
    make("a").on["draw"] = [&] {
        world.canvas().sprite(tile, {});
        world.goTo(cellar);
    };
    make("b");
    EXPECT_THAT(only("draw", frame()), ElementsAre("a.draw", "c.draw"));
    // The sprite drawn before the change is gone, and a probe draws nothing itself, so the canvas
    // is empty.
    EXPECT_TRUE(world.canvas().draws().empty());
}

} // namespace
} // namespace platform
