#pragma once

#include "platform/assets.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

/// One sounding copy of a sound. All copies of a sound share a gain.
struct Voice {
    std::uint64_t id; ///< Rises with each voice started.
    const Sound* sound;
    int priority;
    bool looped;
    double gain;
    double framesLeft;
    bool paused = false;
    double fadeTarget = 0;
    int fadeFrames = 0;
    bool stopAfterFade = false;
};

/// What is sounding, counted in frames, so the rules get the same answers with or without a speaker.
/// A mixer makes it heard by following voices().
class Audio {
public:
    static constexpr std::size_t maxVoices = 24;

    /// Sets the sound's gain and starts a copy. When the voices run out, the lowest priority gives way.
    void play(const Sound& sound, int priority, double gain) { start(sound, priority, gain, false); }
    /// The same, but a loop that already plays restarts rather than doubles.
    void loop(const Sound& sound, int priority, double gain);

    void fade(const Sound& sound, double gain, double frames) { startFade(sound, gain, frames, false); }
    void fadeAndStop(const Sound& sound, double frames) { startFade(sound, 0, frames, true); }

    void stop(const Sound& sound);
    void stopAll() { sounding.clear(); }
    /// Holds what is sounding now; sounds started later still play.
    void pauseAll() { setPaused(true); }
    void resumeAll() { setPaused(false); }

    /// A paused sound counts as playing.
    bool isPlaying(const Sound& sound) const { return find(sound) != nullptr; }
    /// 0 for a sound that is not playing.
    double gain(const Sound& sound) const;

    /// Lets one frame pass.
    void advance();
    std::span<const Voice> voices() const { return sounding; }
    /// The sounds started since the last advance(), in order.
    std::span<const Sound* const> justStarted() const { return started; }

private:
    void start(const Sound& sound, int priority, double gain, bool looped);
    void startFade(const Sound& sound, double gain, double frames, bool thenStop);
    void setPaused(bool paused);
    const Voice* find(const Sound& sound) const;

    std::vector<Voice> sounding;
    std::vector<const Sound*> started;
    std::uint64_t lastId = 0;
};

} // namespace platform
