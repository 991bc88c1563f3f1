#pragma once

#include "ui/button.h"

namespace game {

/// Appears when the bar is full. A tap raises the rank and warps to five new planets.
class nextSectorButton : public Button {
public:
    nextSectorButton() : Button(spr_nextSectorButton, layer::control, Locked::frozen) { sprite = nullptr; }

    void showIfDue();

private:
    void onCreate() override;
    void onTap() override;
    void drawAttention();

    Alarm attention{this, [this] { drawAttention(); }};
};

/// A layer of the jump between sectors. It runs ever faster for fifty frames.
class WarpLayer : public Actor {
protected:
    explicit WarpLayer(const Sprite& picture);

private:
    void onStep() override;
};

class warpCircles : public WarpLayer {
public:
    warpCircles() : WarpLayer(spr_warpCircles) {}
};

/// The layer that also locks the map, and opens the new-sector box at its end.
class warpAnimation : public WarpLayer {
public:
    warpAnimation() : WarpLayer(spr_warpAnimation) {}

private:
    void onCreate() override;
    void onDestroy() override;
    void lockMap() const;

    Alarm lock{this, [this] { lockMap(); }};
};

/// Congratulates the player on the new rank, then hands over to the tutorial or the story.
class newSectorBox : public Button {
public:
    newSectorBox() : Button(spr_newSectorBox, layer::window, Locked::works) {
        brightPass = 0.5;
        opaque = true;
    }

    /// Holds the map as the warp did, until the box is dismissed. What the player opened during the warp gives way
    /// to the box, and calls this once it has let every control go.
    void lockMap();

private:
    void onCreate() override;
    void onTap() override { dismissal.start(1); }
    void onDraw(Canvas& canvas) override;
    void dismiss();

    Alarm dismissal{this, [this] { dismiss(); }};
};

} // namespace game
