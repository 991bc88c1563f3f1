#pragma once

#include "platform/audio.h"

#include <filesystem>
#include <memory>
#include <mutex>

namespace platform {

/// Turns voices into samples. Everything is decoded as it plays, so a track costs no wait and little memory,
/// and the sum passes a limiter, so no pile of explosions clips.
class Mixer {
public:
    static constexpr int sampleRate = 44100;
    static constexpr int channels = 2;

    explicit Mixer(std::filesystem::path assets);
    ~Mixer();

    /// Once a frame, from the game's thread. Throws std::runtime_error for a sound that cannot be opened.
    void follow(std::span<const Voice> voices);
    /// From the speaker's thread: fills a buffer with the next interleaved samples.
    void mix(std::span<float> samples);

private:
    class Stream;

    void limit(std::span<float> samples);

    std::filesystem::path assets;
    std::uint64_t newestVoice = 0;
    std::mutex mutex;
    std::vector<std::unique_ptr<Stream>> streams;
    float loudness = 0; ///< The limiter's memory of recent peaks.
};

} // namespace platform
