/*
 * Keeps the list of sounding voices and ages it by one frame at each advance(). Starting a sound
 * also resets the gain and fade of its other copies, which is how they keep one gain. Voices stay
 * in starting order, so searches meet the oldest first.
 */
#include "platform/audio.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Audio::loop(const Sound& sound, int priority, double gain) {
    stop(sound);
    start(sound, priority, gain, true);
}

void Audio::stop(const Sound& sound) {
    std::erase_if(sounding, [&](const Voice& voice) { return voice.sound == &sound; });
}

double Audio::gain(const Sound& sound) const {
    const Voice* voice = find(sound);
    return voice ? voice->gain : 0;
}

void Audio::advance() {
    started.clear();
    for (Voice& voice : sounding) {
        if (!voice.paused) --voice.framesLeft;
        // Dividing by the frames still left makes the fade linear and exact at its end: from 1 to
        // 0 in 4 frames gives 0.75, 0.5, 0.25, 0. Fades run on while a voice is paused.
        if (voice.fadeFrames > 0) voice.gain = std::lerp(voice.gain, voice.fadeTarget, 1.0 / voice.fadeFrames--);
    }
    std::erase_if(sounding, [](const Voice& voice) {
        return (!voice.looped && voice.framesLeft < 0) || (voice.stopAfterFade && voice.fadeFrames == 0);
    });
}

void Audio::start(const Sound& sound, int priority, double gain, bool looped) {
    if (sounding.size() >= maxVoices) {
        // Music never gives way to an effect, which would end it for good.
        const auto weakest =
            std::ranges::min_element(sounding, {}, [](const Voice& v) { return std::pair(v.looped, v.priority); });
        // At equal priority the newcomer wins. A refused sound returns here, before the gain of
        // its playing copies is touched.
        if (!looped && weakest->priority > priority) return;
        sounding.erase(weakest);
    }
    for (Voice& voice : sounding) {
        if (voice.sound != &sound) continue;
        voice.gain = gain;
        voice.fadeFrames = 0;
        voice.stopAfterFade = false;
    }
    sounding.push_back({++lastId, &sound, priority, looped, gain, seconds(sound.seconds)});
    started.push_back(&sound);
}

void Audio::startFade(const Sound& sound, double gain, double frames, bool thenStop) {
    for (Voice& voice : sounding) {
        if (voice.sound != &sound) continue;
        voice.fadeTarget = gain;
        // Zero means no fade, so a shorter request still takes one frame and reaches its target at
        // the next advance().
        voice.fadeFrames = std::max(1, static_cast<int>(std::lround(frames)));
        voice.stopAfterFade = thenStop;
    }
}

void Audio::setPaused(bool paused) {
    for (Voice& voice : sounding) voice.paused = paused;
}

const Voice* Audio::find(const Sound& sound) const {
    const auto found = std::ranges::find(sounding, &sound, &Voice::sound);
    return found == sounding.end() ? nullptr : &*found;
}

} // namespace platform
