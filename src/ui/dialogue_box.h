#pragma once

#include "ui/button.h"

namespace game {

/// The two sizes of dialogue box. Heights are measured from the box's position.
struct BoxLayout {
    const Sprite& picture;
    double portrait;
    double label;
    double text;
    double button;
};

inline constexpr BoxLayout bigBox{spr_textBoxBig, -210, -160, -120, 120};
inline constexpr BoxLayout shortBox{spr_textBoxShort, -129, -85, -45, 39};

/// One line of a conversation under its speaker's portrait. The words come a frame after the box and the
/// next button two frames after that, so a double tap cannot skip a line.
class DialogueBox : public Actor {
public:
    /// Adds a line that shows a gift of stardust.
    void showStardust(Count amount) { Stardust = amount; }

    const int PortraitIndex;

protected:
    DialogueBox(const BoxLayout& layout, int portrait)
        : Actor(layout.picture, layer::window), PortraitIndex(portrait), layout(layout) {
        opaque = true;
    }

    /// Sets Name and Text.
    virtual void fillIn() = 0;
    virtual void createNextButton(Vec2 at) = 0;

    void onCreate() override;

    std::string Name;
    std::string Text;

private:
    void onDraw(Canvas& canvas) override;

    const BoxLayout& layout;
    std::optional<Count> Stardust;
    Alarm words{this, [this] { fillIn(); }};
    Alarm button{this, [this] { createNextButton(position.moved(200, layout.button)); }};
};

/// Leads on to the next line, or the next slide.
class NextLineButton : public Button {
protected:
    explicit NextLineButton(int depth = layer::windowControl, Locked whenLocked = Locked::inert)
        : Button(spr_textBoxNextButton, depth, whenLocked) {
        frame = 1;
    }

    void onStep() override { frame = Active ? 1 : 0; }
};

/// The next button of a dialogue box. It stands up and to the right of its point, beside the column of words
/// and low in the box, so that the box can end just below it.
class BoxNextButton : public NextLineButton {
public:
    /// Where the picture's middle lies from the button's point.
    static constexpr Vec2 pictureOffset{28, -24};

protected:
    BoxNextButton() { mask = &spr_textBoxNextCorner; }

    void onDraw(Canvas& canvas) override { canvas.sprite(*sprite, face() + pictureOffset, look(bright(brightPass))); }
};

} // namespace game
