/*
 * Times and draws a dialogue line: alarms set at creation bring the words, then the next button,
 * while drawing layers the portrait and text over the box.
 */
#include "ui/dialogue_box.h"

namespace game {
namespace {

/// How far below the top of the speaker's name its rule runs.
constexpr double ruleDrop = 34;

} // namespace

void DialogueBox::onCreate() {
    words.start(1);
    button.start(3);
}

void DialogueBox::onDraw(Canvas& canvas) {
    Actor::onDraw(canvas);
    canvas.sprite(spr_portrait, position.moved(0, layout.portrait),
                  {.frame = 1.0 * PortraitIndex, .glow = bright(0.2)});
    const Vec2 label = position.moved(-220, layout.label);
    canvas.text(Name, label, topLeft(font_largerBold));
    // No rule shows before the words arrive. In the big box it runs at -160 + 34 = -126, just
    // above the text at -120.
    if (!Name.empty()) canvas.sprite(spr_textBoxRule, label.moved(0, ruleDrop));
    canvas.text(Text, position.moved(-220, layout.text), prose);
    if (Stardust) {
        canvas.text("Stardust: " + std::to_string(*Stardust), position.moved(-100, 100), topLeft());
        canvas.sprite(spr_stardustImage, position.moved(35, 110), {.glow = bright()});
    }
}

} // namespace game
