/*
 * Checks with made-up inputs and times, never waiting, that input is spread over frames and that
 * frames keep an even beat.
 */
#include "platform/frame_pacer.h"
#include "platform/input.h"

#include <gmock/gmock.h>

namespace platform {
namespace {

using namespace std::chrono_literals;
using testing::FieldsAre;

TEST(Pacing, InputComesOneActionToAFrameWithMovesMerged) {
    using enum Input::Action;
    InputQueue queue;
    for (const Input& input : {Input::move({1, 1}), Input::press({2, 2}), Input::release({3, 3}), Input::move({4, 4}),
                               Input::back(), Input::move({5, 5}), Input::move({6, 6})}) {
        queue.push(input);
    }
    // The move before the press is swallowed by it, while the move to (4, 4) lends its place to
    // the back action that follows.
    EXPECT_THAT(queue.next(), FieldsAre(press, Vec2{2, 2}));
    EXPECT_THAT(queue.next(), FieldsAre(release, Vec2{3, 3}));
    EXPECT_THAT(queue.next(), FieldsAre(back, Vec2{4, 4}));
    EXPECT_THAT(queue.next(), FieldsAre(none, Vec2{6, 6}));
    EXPECT_THAT(queue.next(), FieldsAre(none, std::nullopt));
}

TEST(Pacing, FramesKeepTheirBeatAndDoNotRaceAfterAStall) {
    FramePacer::Time now;
    FramePacer pacer(now);
    const auto millisecondsForThirtyFrames = [&] {
        const FramePacer::Time start = now;
        // Each frame's work takes up to 29 ms, less than a frame's 33.3, so it must not add to the
        // total.
        for (int i = 0; i < 30; ++i) now = pacer.nextFrame(now + i * 1ms);
        return std::chrono::round<std::chrono::milliseconds>(now - start).count();
    };
    EXPECT_EQ(millisecondsForThirtyFrames(), 1000);

    now += 5s;
    // The frames missed in the stall are dropped, and the beat starts anew from here.
    EXPECT_EQ(pacer.nextFrame(now), now);
    EXPECT_EQ(millisecondsForThirtyFrames(), 1000);
}

} // namespace
} // namespace platform
