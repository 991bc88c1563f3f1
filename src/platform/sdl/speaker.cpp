#include "platform/sdl/speaker.h"

#include "platform/mixer.h"
#include "platform/sdl/sdl.h"

#ifdef __linux__
#include <dlfcn.h>
#endif

namespace platform::sdl {
namespace {

#ifdef __linux__
void sayNothing(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/, const char* /*format*/,
                ...) {}
#endif

/// Keeps Linux's sound library from printing what it finds wrong, such as eight lines at every start on a machine
/// with no sound card: the speaker tells whether it plays, and the game says so in a line of its own. The library
/// stays loaded, and with it the silence, whether SDL loads it after us or has it loaded already.
bool quietenAlsa() {
#ifdef __linux__
    using Handler = decltype(&sayNothing);
    static void* const alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    auto* setHandler = alsa ? reinterpret_cast<int (*)(Handler)>(::dlsym(alsa, "snd_lib_error_set_handler")) : nullptr;
    if (setHandler) setHandler(sayNothing);
#endif
    return true;
}

} // namespace

struct Speaker::State {
    explicit State(const std::filesystem::path& assets) : mixer(assets) {}

    bool quiet = quietenAlsa(); // Before SDL looks for a device.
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

bool Speaker::playing() const { return state->device != 0; }

void Speaker::follow(std::span<const Voice> voices) {
    if (state->device != 0) state->mixer.follow(voices);
}

void Speaker::setSuspended(bool suspended) {
    if (state->device != 0) SDL_PauseAudioDevice(state->device, suspended ? 1 : 0);
}

} // namespace platform::sdl
