/*
 * Puts a modal dialog between the player and the game. A press made while a dialog is open claims
 * the touch, and everything up to and including its release is then kept from the game. The same
 * button list serves drawing and hit-testing, so the two cannot disagree.
 */
#include "app/device_dialog.h"

#include "ui/text_styles.h"

#include <utility>

namespace game {
namespace {

struct DialogButton {
    bool answer;
    const std::string& label;
    Vec2 at;
};

// An empty `no` label means a single centred button. The result refers to the dialog's own labels,
// so it must not outlive the dialog.
std::vector<DialogButton> buttonsOf(const StandInDevice::Dialog& dialog) {
    const Vec2 row = screenCentre.moved(0, 85);
    if (dialog.no.empty()) return {{true, dialog.yes, row}};
    return {{false, dialog.no, row.moved(-95, 0)}, {true, dialog.yes, row.moved(95, 0)}};
}

} // namespace

Input DeviceDialog::filter(const Input& input) {
    const bool open = device.dialog() != nullptr;
    switch (input.action) {
    case Input::Action::press:
        holdsTouch = open;
        pressed = answerAt(input.pointer.value_or(Vec2{}));
        break;
    case Input::Action::release:
        if (!std::exchange(holdsTouch, false)) return input;
        // Without the first test, a press and a release that both miss would compare equal and
        // read an empty answer.
        if (pressed && pressed == answerAt(input.pointer.value_or(Vec2{}))) device.answer(*pressed);
        return {};
    case Input::Action::back:
        if (!open) return input;
        // Going back counts as a no, even where the only button is a yes.
        device.answer(false);
        return {};
    case Input::Action::none: break;
    }
    return holdsTouch ? Input{} : input;
}

std::optional<bool> DeviceDialog::answerAt(Vec2 point) const {
    if (!device.dialog()) return std::nullopt;
    for (const DialogButton& button : buttonsOf(*device.dialog())) {
        if (spr_deviceButton.area().moved(button.at).contains(point)) return button.answer;
    }
    return std::nullopt;
}

void DeviceDialog::draw(Canvas& canvas) const {
    const StandInDevice::Dialog* dialog = device.dialog();
    if (!dialog) return;
    canvas.sprite(spr_mapFadeDark, screenCentre);
    canvas.sprite(spr_deviceDialog, screenCentre);
    canvas.text(dialog->text, screenCentre.moved(0, -36), centred().wrapped(440, 28));
    for (const DialogButton& button : buttonsOf(*dialog)) {
        // `pressed` changes only on a press, so the button stays 2 lower even if the pointer
        // slides off it.
        const Vec2 at = button.at.moved(0, holdsTouch && pressed == button.answer ? 2 : 0);
        canvas.sprite(spr_deviceButton, at, {.frame = button.answer ? 1.0 : 0.0});
        canvas.text(button.label, at.moved(0, -2), centred());
    }
}

} // namespace game
