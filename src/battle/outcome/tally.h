#pragma once

#include "ui/button.h"
#include "ui/rainbow_burst.h"

namespace game {

/// The stardust that a night's final score earns.
Count stardustBonus(Count finalScore);

/// Says that the night has ended.
class preGameOverBox : public Actor {
public:
    preGameOverBox() : Actor(spr_smallBox, layer::window) { opaque = true; }

private:
    void onCreate() override;
    void onDraw(Canvas& canvas) override;
};

/// The tally. It adds the combo bonus, slams down four lines one by one, and grants the stardust.
/// From the first line on, a tap anywhere skips to the end.
class gameOverBox : public Actor {
public:
    gameOverBox() : Actor(spr_gameOverBox, layer::window) { opaque = true; }

    void drawWords(Canvas& canvas) const;

private:
    void onCreate() override;
    void onReleaseAnywhere() override;
    void onDraw(Canvas& canvas) override;

    void revealLine();
    void finish();
    Count comboColours() const { return static_cast<Count>(state().ComboTypes.count()); }

    std::size_t linesShown = 0;
    Count GainedStardust = 0;
    Alarm nextLine{this, [this] { revealLine(); }};
    RainbowBurst<rainbowStarSmall> burst{this, layer::windowCelebration};
};

/// The tally's words, over the flashes and stars that celebrate them.
class tallyWords : public Actor {
public:
    explicit tallyWords(const gameOverBox& box) : box(box) { depth = layer::windowWords; }

private:
    void onDraw(Canvas& canvas) override { box.drawWords(canvas); }

    const gameOverBox& box;
};

class continueButton : public Button {
public:
    continueButton() : Button(spr_continueButton, layer::windowControl) {}

private:
    void onTap() override;
};

/// A flash over a line of the tally, and under its buttons.
class Slam : public OneShot<> {
protected:
    Slam(const Sprite& picture, double speed) : OneShot(picture, layer::windowCelebration, speed) {}

private:
    void onCreate() override { play(snd_scoreSlam, 5); }
};

class scoreTallyFlash : public Slam {
public:
    scoreTallyFlash() : Slam(spr_scoreTallyFlash, 1) {}
};

class scoreTallyRainbow : public Slam {
public:
    scoreTallyRainbow() : Slam(spr_scoreTallyRainbow, 0.75) {}
};

} // namespace game
