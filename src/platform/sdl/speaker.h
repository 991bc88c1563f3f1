#pragma once

#include "platform/audio.h"

#include <filesystem>
#include <memory>

namespace platform::sdl {

/// Plays the game's voices on the machine's audio device, or nothing if it has none.
class Speaker {
public:
    explicit Speaker(const std::filesystem::path& assets);
    ~Speaker();

    /// Whether an audio device was found, and so the voices are heard.
    bool playing() const;

    void follow(std::span<const Voice> voices);
    void setSuspended(bool suspended);

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace platform::sdl
