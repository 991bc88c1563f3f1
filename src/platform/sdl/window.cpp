#include "platform/sdl/window.h"

#include "platform/sdl/painter.h"

#include <SDL_image.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <thread>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace platform::sdl {
namespace {

/// Left to itself, glibc gives each decoding thread a heap that it never returns, and hands every large block
/// back to the system, only to fault it in again at the next room.
void tuneAllocator() {
#ifdef __GLIBC__
    constexpr int largestPicture = 16 << 20;
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, largestPicture);
    mallopt(M_TRIM_THRESHOLD, 2 * largestPicture);
#endif
}

/// Set by a hang-up, which a desktop sends at logout: the game then closes as it does for a terminate.
volatile std::sig_atomic_t hungUp = 0;

void closeOnHangUp() {
    struct sigaction action = {};
    action.sa_handler = [](int) { hungUp = 1; };
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &action, nullptr);
}

/// What runs when the display goes, and the thread that may run it.
struct Farewell {
    std::function<void()> run;
    std::thread::id thread;
};
Farewell farewell;

/// Xlib ends the process when the connection to the display breaks, from inside whichever call noticed; this has its
/// say first.
int lostDisplay(void* /*display*/) {
    if (farewell.run && std::this_thread::get_id() == farewell.thread) std::exchange(farewell.run, nullptr)();
    std::_Exit(EXIT_FAILURE);
}

/// SDL loads the X library itself, so its handler for a lost connection is set through the library as loaded.
void sayFarewellWhenTheDisplayGoes() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "x11") return;
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!library) return;
    using Handler = int (*)(void*);
    if (auto* setHandler = reinterpret_cast<Handler (*)(Handler)>(dlsym(library, "XSetIOErrorHandler"))) {
        setHandler(lostDisplay);
    }
}

Uint32 videoSubsystem(Window::Mode mode) {
    if (mode == Window::Mode::offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    } else {
        closeOnHangUp();
        // Only drivers that somebody can see: left to itself, SDL settles for an invisible one.
        const char* drivers = SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11,kmsdrm";
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers, SDL_HINT_DEFAULT);
    }
    // The first finger arrives as the mouse, and SDL leaves the others out.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    return SDL_INIT_VIDEO;
}

Owned<SDL_Window> openWindow(const Subsystem& video, const Window::Options& options) {
    if (!video.running()) fail("no display");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height};
    // Full screen is the window manager's to grant, and without one SDL would draw for the whole screen in a
    // window of the usual size. So the window is made as large as the screen in the first place.
    if (options.mode == Window::Mode::fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
        SDL_GetDisplayBounds(0, &place); // Which leaves it as it was if it fails.
    }

    // Asking for OpenGL now saves SDL from making the window a second time.
    const auto create = [&](Uint32 extra) {
        return SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.w, place.h, flags | extra);
    };
    SDL_Window* accelerated = create(SDL_WINDOW_OPENGL);
    return own(accelerated ? accelerated : create(0), "cannot open a window");
}

} // namespace

struct Window::State {
    explicit State(const Options& options)
        : video(videoSubsystem(options.mode)), window(openWindow(video, options)),
          renderer(own(SDL_CreateRenderer(window.get(), -1, 0), "cannot draw in the window")),
          painter(renderer.get(), options.assets) {}

    void handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT: closed = true; break;
        case SDL_RENDER_DEVICE_RESET: painter.forgetTextures(); break;
        case SDL_MOUSEMOTION: input.push(Input::move(toLogical(event.motion.x, event.motion.y))); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                const Vec2 at = toLogical(event.button.x, event.button.y);
                input.push(event.type == SDL_MOUSEBUTTONDOWN ? Input::press(at) : Input::release(at));
            }
            break;
        case SDL_KEYDOWN:
            if (const SDL_Keycode key = event.key.keysym.sym; key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                if (event.key.repeat == 0) input.push(Input::back());
            }
            break;
        default: break;
        }
    }

    Vec2 toLogical(int x, int y) const {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window.get(), &width, &height);
        const Vec2 exact = Letterbox(width, height).toLogical({1.0 * x, 1.0 * y});
        return {std::floor(exact.x), std::floor(exact.y)};
    }

    Subsystem video;
    Owned<SDL_Window> window;
    Owned<SDL_Renderer> renderer;
    Painter painter;
    InputQueue input;
    bool closed = false;
};

Window::Window(const Options& options) {
    tuneAllocator(); // Before the graphics driver starts its threads.
    state = std::make_unique<State>(options);
    sayFarewellWhenTheDisplayGoes();
    SDL_SetWindowMinimumSize(state->window.get(), screenWidth / 4, screenHeight / 4);
    if (options.icon)
        SDL_SetWindowIcon(state->window.get(),
                          readFrame(options.assets, *options.icon, 0, options.icon->baking.zoom).get());
}

Window::~Window() {
#ifdef __SANITIZE_ADDRESS__
    __lsan_do_leak_check(); // Now rather than at exit, when an unloaded graphics driver's memory would look lost.
#endif
}

void Window::pollEvents() {
    constexpr int napMilliseconds = 250;
    if (minimised()) SDL_WaitEventTimeout(nullptr, napMilliseconds);
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) state->handle(event);
}

bool Window::closed() const { return state->closed || hungUp != 0; }

bool Window::minimised() const {
    return (SDL_GetWindowFlags(state->window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

Input Window::nextInput() { return state->input.next(); }

std::shared_ptr<void> Window::whenDisplayLost(std::function<void()> last) {
    farewell = {std::move(last), std::this_thread::get_id()};
    return {nullptr, [](void*) { farewell = {}; }};
}

void Window::show(std::span<const Draw> draws) {
    state->painter.paint(draws);
    SDL_RenderPresent(state->renderer.get());
}

void Window::saveScreenshot(std::span<const Draw> draws, const std::filesystem::path& file) {
    SDL_Renderer* renderer = state->renderer.get();
    state->painter.paint(draws);

    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const std::string what = "cannot save " + file.string();
    const Owned<SDL_Surface> shot =
        own(SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24), what);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) != 0) fail(what);
    if (IMG_SavePNG(shot.get(), file.c_str()) != 0) fail(what);
}

void openInBrowser(const std::string& address) { SDL_OpenURL(address.c_str()); }

std::filesystem::path programFolder() {
    const std::unique_ptr<char, void (*)(void*)> folder(SDL_GetBasePath(), SDL_free);
    return folder ? folder.get() : ".";
}

} // namespace platform::sdl
