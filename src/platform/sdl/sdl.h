#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <stdexcept>
#include <string>

// Ownership and errors for SDL. Private to this folder.
namespace platform::sdl {

struct Release {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

template <class Resource> using Owned = std::unique_ptr<Resource, Release>;

[[noreturn]] inline void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

/// Takes what an SDL call made, or throws with SDL's reason.
template <class Resource> Owned<Resource> own(Resource* made, const std::string& what) {
    if (!made) fail(what);
    return Owned<Resource>(made);
}

/// Keeps one of SDL's subsystems running, if it starts.
class Subsystem {
public:
    explicit Subsystem(Uint32 flag) : flag(flag), started(SDL_InitSubSystem(flag) == 0) {}
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;
    ~Subsystem() {
        if (started) SDL_QuitSubSystem(flag);
    }

    bool running() const { return started; }

private:
    Uint32 flag;
    bool started;
};

} // namespace platform::sdl
