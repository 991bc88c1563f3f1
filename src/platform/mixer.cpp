/*
 * Plays voices from Ogg Vorbis files into one buffer of interleaved left and right samples.
 * follow() takes the current list of voices, opens a stream for each newcomer it accepts and gives
 * the streams their target gains; mix() decodes the streams, adds them up and limits the sum. The
 * two share the streams under a mutex, and the limiter's loudness carries over from one buffer to
 * the next.
 */
#include "platform/mixer.h"

#include "platform/asset_files.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// One voice at full scale peaks at 0.6, under the ceiling; two can reach 1.2, and then the limiter
// steps in.
constexpr float headroom = 0.6F;
constexpr float ceiling = 0.95F;
/// Per sample: gains glide over about 5 ms, so that no change clicks, and the limiter lets go over about 200 ms.
constexpr float gainGlide = 1 / (0.005F * Mixer::sampleRate);
constexpr float limiterRelease = 1 - 1 / (0.2F * Mixer::sampleRate);
constexpr float inaudible = 1e-4F;

} // namespace

/// One voice's place in its file.
class Mixer::Stream {
public:
    Stream(const std::filesystem::path& assets, const Voice& voice)
        : id(voice.id), sound(voice.sound), bytes(readAsset(assets, fileOf(*voice.sound))), looped(voice.looped),
          gain(static_cast<float>(voice.gain)), target(gain) {
        // The decoder keeps this stream's address for its callbacks, so a stream must stay where
        // it was made. The callbacks read `bytes`, which is filled by now.
        if (ov_open_callbacks(this, &file, nullptr, 0, fromMemory) != 0) {
            throw std::runtime_error("cannot load " + (assets / fileOf(*sound)).string());
        }
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream() { ov_clear(&file); }

    void follow(std::span<const Voice> voices) {
        const auto voice = std::ranges::find(voices, id, &Voice::id);
        dropped = voice == voices.end();
        // The order matters: a dropped voice has no entry to ask whether it is paused.
        resting = dropped || voice->paused;
        target = resting ? 0 : static_cast<float>(voice->gain);
    }

    // A dropped voice first fades out in addTo(), as cutting it off would click.
    bool finished() const { return ended || (dropped && gain < inaudible); }

    void addTo(std::span<float> samples) {
        // A paused voice that has faded out reads nothing, so it keeps its place in the file and
        // resumes there. One that merely has a gain of 0 plays on unheard.
        if (resting && gain < inaudible) return;
        for (bool justRewound = false; !samples.empty() && !ended;) {
            float** decoded = nullptr;
            // Counts samples per channel and may return fewer than asked for, hence the loop.
            const long count = ov_read_float(&file, &decoded, static_cast<int>(samples.size() / channels), nullptr);
            if (count <= 0) {
                // Only a looped voice rewinds. If nothing can be read right after a rewind, the
                // voice ends, or an empty file would keep the loop going forever.
                ended = !looped || justRewound || ov_pcm_seek(&file, 0) != 0;
                justRewound = true;
                continue;
            }
            justRewound = false;
            const float* left = decoded[0];
            // A mono file plays its one channel on both sides.
            const float* right = decoded[ov_info(&file, -1)->channels > 1 ? 1 : 0];
            for (long i = 0; i < count; ++i, samples = samples.subspan(channels)) {
                // Each step covers a fixed share of what is left, so the gain only creeps up on
                // its target; once close enough, it snaps to it.
                gain = std::abs(target - gain) < inaudible ? target : gain + (target - gain) * gainGlide;
                samples[0] += left[i] * gain * headroom;
                samples[1] += right[i] * gain * headroom;
            }
        }
    }

    const std::uint64_t id;
    const Sound* const sound;

private:
    // The decoder reads the file as read into memory.
    static std::size_t read(void* into, std::size_t size, std::size_t count, void* stream) {
        auto& self = *static_cast<Stream*>(stream);
        const std::size_t taken = std::min(count * size, self.bytes.size() - self.at);
        std::copy_n(self.bytes.data() + self.at, taken, static_cast<char*>(into));
        self.at += taken;
        // The decoder expects whole items, as from fread; 0 tells it that the data has ended.
        return size == 0 ? 0 : taken / size;
    }
    static int seek(void* stream, ogg_int64_t offset, int from) {
        auto& self = *static_cast<Stream*>(stream);
        const auto size = static_cast<ogg_int64_t>(self.bytes.size());
        const ogg_int64_t base = from == SEEK_SET ? 0 : from == SEEK_CUR ? static_cast<ogg_int64_t>(self.at) : size;
        // The place just past the last byte is allowed, since the decoder seeks to the end to
        // learn the length.
        if (base + offset < 0 || base + offset > size) return -1;
        self.at = static_cast<std::size_t>(base + offset);
        return 0;
    }
    static long tell(void* stream) { return static_cast<long>(static_cast<Stream*>(stream)->at); }
    static constexpr ov_callbacks fromMemory{read, seek, nullptr, tell};

    std::string bytes;
    std::size_t at = 0;
    OggVorbis_File file{};
    bool looped;
    float gain;
    float target;
    bool resting = false;
    bool dropped = false;
    bool ended = false;
};

Mixer::Mixer(std::filesystem::path assets) : assets(std::move(assets)) {}

Mixer::~Mixer() = default;

void Mixer::follow(std::span<const Voice> voices) {
    std::vector<std::unique_ptr<Stream>> fresh;
    for (const Voice& voice : voices) {
        // Ids have to rise through the list, as one at or below the newest counts as already seen.
        // That also keeps a finished voice from starting again while it is still listed.
        // newestVoice is outside the lock, so calls to follow() must not overlap.
        if (voice.id <= newestVoice) continue;
        newestVoice = voice.id;
        // Copies that start together would only add up to one deafening copy.
        if (std::ranges::any_of(fresh, [&](const auto& stream) { return stream->sound == voice.sound; })) continue;
        fresh.push_back(std::make_unique<Stream>(assets, voice));
    }

    // Taken only after the new files are read and opened, so that mix() never waits for that.
    const std::scoped_lock lock(mutex);
    // Streams dropped below are still fading, and go in a later call.
    std::erase_if(streams, [](const auto& stream) { return stream->finished(); });
    std::ranges::move(fresh, std::back_inserter(streams));
    for (const auto& stream : streams) stream->follow(voices);
}

void Mixer::mix(std::span<float> samples) {
    std::ranges::fill(samples, 0.0F);
    const std::scoped_lock lock(mutex);
    for (const auto& stream : streams) stream->addTo(samples);
    limit(samples);
}

void Mixer::limit(std::span<float> samples) {
    for (; !samples.empty(); samples = samples.subspan(channels)) {
        // Jumps to a new peak at once, then sinks slowly. It never falls below the ceiling, so
        // quiet samples pass unchanged, while a peak of 1.9 halves both sides to fit 0.95. One
        // factor for both keeps the stereo balance.
        loudness = std::max({ceiling, loudness * limiterRelease, std::abs(samples[0]), std::abs(samples[1])});
        samples[0] *= ceiling / loudness;
        samples[1] *= ceiling / loudness;
    }
}

} // namespace platform
