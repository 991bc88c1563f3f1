#pragma once

#include "platform/canvas.h"
#include "platform/input.h"

#include <filesystem>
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
    bool closed() const;
    bool minimised() const;
    Input nextInput();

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
