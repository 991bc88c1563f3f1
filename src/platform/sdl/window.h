#pragma once

#include "platform/canvas.h"
#include "platform/input.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace platform::sdl {

/// Shows draw lists and turns the mouse, one finger and Escape into input.
class Window {
public:
    enum class Mode {
        windowed,
        fullscreen,
        offscreen, ///< Needs no display. Good for screenshots only.
    };

    struct Options {
        std::filesystem::path assets;
        std::string title{};
        const Sprite* icon = nullptr;
        Mode mode = Mode::windowed;
        int width = screenWidth;
        int height = screenHeight;
    };

    /// Throws std::runtime_error when there is no display.
    explicit Window(const Options& options);
    ~Window();

    /// Takes in what has happened since the last call. While minimised, sleeps until something does.
    void pollEvents();
    /// Once the player has closed the window, or the process has been asked to end: by a terminate, or by the
    /// hang-up that a desktop sends at logout.
    bool closed() const;
    bool minimised() const;
    Input nextInput();

    /// Has `farewell` run when the connection to the display breaks, after which the process ends. The break is
    /// noticed in one of this window's calls, so `farewell` runs on its thread, between two frames. It stands for as
    /// long as the object returned is kept.
    [[nodiscard]] std::shared_ptr<void> whenDisplayLost(std::function<void()> farewell);

    void show(std::span<const Draw> draws);
    void saveScreenshot(std::span<const Draw> draws, const std::filesystem::path& file);

private:
    struct State;
    std::unique_ptr<State> state;
};

/// Opens a web address in the player's browser.
void openInBrowser(const std::string& address);

/// The folder that holds the running program.
std::filesystem::path programFolder();

} // namespace platform::sdl
