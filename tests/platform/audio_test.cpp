/*
 * Drives Audio by hand, one advance per frame, and checks which voices it holds and at what gain.
 * The mixer's tests hand those voices to Mixer before each frame's mix and judge the result by its
 * loudest sample. The speaker's test opens real drivers in child processes, since it changes the
 * environment and the standard error stream.
 */
#include "drive/session.h"
#include "platform/mixer.h"
#include "platform/scratch_folder.h"
#include "platform/sdl/speaker.h"
#include "support/child_process.h"

#include <gmock/gmock.h>

#include <cmath>
#include <fcntl.h>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

constexpr Sound chime{"chime", 1};
constexpr Sound tune{"tune", 1};

class AudioTest : public testing::Test {
protected:
    void pass(int frames) {
        for (int i = 0; i < frames; ++i) audio.advance();
    }

    Audio audio;
};

TEST_F(AudioTest, ASoundLastsItsLengthAndALoopRestartsRatherThanDoubles) {
    audio.loop(tune, 10, 1);
    audio.loop(tune, 10, 1);
    EXPECT_EQ(audio.voices().size(), 1U);

    audio.play(chime, 10, 1);
    pass(20);
    // The hundred paused frames must not count: 20 + 9 = 29 frames leave the one-second chime
    // playing, and two more, 31 in all, take it past its end at thirty.
    audio.pauseAll();
    pass(100);
    audio.resumeAll();
    pass(9);
    EXPECT_TRUE(audio.isPlaying(chime));
    pass(2);
    EXPECT_FALSE(audio.isPlaying(chime));
    EXPECT_TRUE(audio.isPlaying(tune));
}

TEST_F(AudioTest, AFadeIsStraightAndEndsOnTime) {
    audio.loop(tune, 10, 1);
    // From 1 to 0.2 in eight frames is 0.1 a frame, so 0.8 after two. Past its end the gain rests
    // at exactly 0.2, from where the stopping fade below loses 0.05 a frame.
    audio.fade(tune, 0.2, 8);
    pass(2);
    EXPECT_NEAR(audio.gain(tune), 0.8, tolerance);
    pass(20);
    EXPECT_EQ(audio.gain(tune), 0.2);

    audio.fadeAndStop(tune, 4);
    pass(3);
    EXPECT_NEAR(audio.gain(tune), 0.05, tolerance);
    pass(1);
    EXPECT_FALSE(audio.isPlaying(tune));
}

TEST_F(AudioTest, PlayingSetsTheGainOfEveryCopyAndEndsTheirFade) {
    audio.play(chime, 10, 1);
    audio.fadeAndStop(chime, 5);
    audio.play(chime, 10, 3);
    // Ten frames outlast the five of the fade but not the chime, so both copies are here only if
    // the second play ended the fade.
    pass(10);
    const auto loud = testing::Field(&Voice::gain, 3);
    EXPECT_THAT(audio.voices(), testing::ElementsAre(loud, loud));
}

TEST_F(AudioTest, WhenVoicesRunOutTheWeakestEffectGivesWayAndNeverTheMusic) {
    constexpr Sound murmur{"murmur", 1};
    audio.loop(tune, 1, 1);
    audio.play(murmur, 5, 1);
    for (int i = 0; i < 100; ++i) audio.play(chime, 10, 1);
    // With every place taken by stronger sounds, the newcomer is itself the weakest and must not
    // stay. The tune, started with the lowest priority of all, stays because it loops.
    audio.play(murmur, 5, 1);
    EXPECT_EQ(audio.voices().size(), Audio::maxVoices);
    EXPECT_TRUE(audio.isPlaying(tune));
    EXPECT_FALSE(audio.isPlaying(murmur));
}

class MixerTest : public AudioTest {
protected:
    /// The loudest sample of the next so many frames.
    float peakOver(int frames) {
        // Room for one game frame, with the channels' samples together.
        std::vector<float> samples(Mixer::sampleRate / framesPerSecond * Mixer::channels);
        float peak = 0;
        for (int i = 0; i < frames; ++i) {
            mixer.follow(audio.voices());
            mixer.mix(samples);
            for (const float sample : samples) peak = std::max(peak, std::abs(sample));
            audio.advance();
        }
        return peak;
    }

    Mixer mixer{game::assetFolder()};
};

TEST_F(MixerTest, GainThreeIsLouderThanGainOneAndNoPileOfSoundsClips) {
    audio.play(game::snd_explosion, 10, 1);
    const float single = peakOver(60);
    audio.play(game::snd_explosion, 10, 3);
    EXPECT_GT(single, 0.01);
    EXPECT_GT(peakOver(60), 1.5 * single);

    for (const Sound* sound : game::allSounds) audio.play(*sound, 10, 3);
    // The lower bound shows that the pile is still loud, the upper that no sample reaches full
    // scale.
    EXPECT_THAT(peakOver(30), testing::AllOf(testing::Gt(0.9), testing::Lt(1)));
}

TEST_F(MixerTest, ALoopGoesOnUntilItIsPausedOrStopped) {
    const auto peakOnceSettled = [&] {
        // The first three frames after a change are mixed but not judged, so that a short ramp
        // does not count as the settled level.
        peakOver(3);
        return peakOver(10);
    };
    audio.loop(game::snd_buttonClick, 10, 1);
    const float first = peakOver(10);
    ASSERT_GT(first, 0.01);
    EXPECT_NEAR(peakOnceSettled(), first, 1e-3);
    audio.pauseAll();
    EXPECT_EQ(peakOnceSettled(), 0);
    audio.resumeAll();
    EXPECT_NEAR(peakOnceSettled(), first, 1e-3);
    audio.stopAll();
    EXPECT_EQ(peakOnceSettled(), 0);
}

TEST(Speaker, SaysWhetherItPlaysAndLetsTheSoundLibraryPrintNothing) {
    const struct {
        const char* driver;
        const char* device;
        bool playing;
    } cases[] = {
        {"alsa", "hw:CARD=NoSuchCard", false}, // As on a machine with no sound card.
        {"dummy", nullptr, true},
    };
    for (const auto& [driver, device, playing] : cases) {
        SCOPED_TRACE(driver);
        const ScratchFolder folder;
        const std::filesystem::path said = folder.path / "said";
        const pid_t child = game::inChild([&] {
            ::setenv("SDL_AUDIODRIVER", driver, 1);
            // A null value must not reach setenv, so the dummy driver runs without the variable.
            if (device) ::setenv("AUDIODEV", device, 1);
            // Standard error is redirected before the speaker is made, so that whatever is printed
            // while the device opens lands in the file.
            const int file = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (file < 0 || ::dup2(file, STDERR_FILENO) < 0) return false;
            const sdl::Speaker speaker(game::assetFolder());
            return speaker.playing() == playing;
        });
        EXPECT_EQ(game::statusOf(child), 0);
        EXPECT_EQ((std::ostringstream() << std::ifstream(said).rdbuf()).str(), "");
    }
}

} // namespace
} // namespace platform
