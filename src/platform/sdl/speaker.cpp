#include "platform/sdl/speaker.h"

#include "platform/mixer.h"
#include "platform/sdl/sdl.h"

namespace platform::sdl {

struct Speaker::State {
    explicit State(const std::filesystem::path& assets) : mixer(assets) {}

    Subsystem audio{SDL_INIT_AUDIO};
    Mixer mixer;
    SDL_AudioDeviceID device = 0;
};

Speaker::Speaker(const std::filesystem::path& assets) : state(std::make_unique<State>(assets)) {
    SDL_AudioSpec format{};
    format.freq = Mixer::sampleRate;
    format.format = AUDIO_F32SYS;
    format.channels = Mixer::channels;
    format.samples = 512; // 12 ms: a tap should be heard as the finger lifts.
    format.userdata = &state->mixer;
    format.callback = [](void* mixer, Uint8* bytes, int count) {
        static_cast<Mixer*>(mixer)->mix({reinterpret_cast<float*>(bytes), count / sizeof(float)});
    };
    if (state->audio.running()) state->device = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    setSuspended(false);
}

Speaker::~Speaker() {
    if (state->device != 0) SDL_CloseAudioDevice(state->device);
}

void Speaker::follow(std::span<const Voice> voices) {
    if (state->device != 0) state->mixer.follow(voices);
}

void Speaker::setSuspended(bool suspended) {
    if (state->device != 0) SDL_PauseAudioDevice(state->device, suspended ? 1 : 0);
}

} // namespace platform::sdl
