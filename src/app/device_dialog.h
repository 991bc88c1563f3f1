#pragma once

#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/stand_in_device.h"

namespace game {

/// Shows the stand-in device's dialogs over the game, as a phone's system would, and takes the pointer for them.
class DeviceDialog {
public:
    explicit DeviceDialog(platform::StandInDevice& device) : device(device) {}

    /// What is left of the input for the game. A touch belongs to whoever got its press.
    platform::Input filter(const platform::Input& input);
    void draw(platform::Canvas& canvas) const;

private:
    /// The answer whose button lies under a point.
    std::optional<bool> answerAt(platform::Vec2 point) const;

    platform::StandInDevice& device;
    bool holdsTouch = false;
    std::optional<bool> pressed;
};

} // namespace game
