#pragma once

#include "ui/button.h"

namespace game {

/// A tile of the album. Each makes the next, a frame after it is made itself.
class collectionPiece : public Button {
public:
    explicit collectionPiece(const Piece& piece);

    /// Takes the piece's new mark off, here and in the profile.
    void markSeen();

    const Piece& piece;
    bool Unlocked = false;

private:
    void onCreate() override;
    void onPress() override;
    bool enabled() const override { return !Pressed || position.x == PressedX; }
    void onTap() override;
    void onDraw(Canvas& canvas) override;
    void settleIn();

    bool NewUnlock = false;
    double PressedX = 0; ///< A press on an album that then moves is a drag, not a tap.
    double pieceFrame = 0;
    Handle<Instance> NewUnlockInstance;
    Alarm arrival{this, [this] { settleIn(); }};
};

/// Starts the album, and drags it sideways, with a glide after the release and a snap back from either end.
class scrollControl : public Actor {
public:
    scrollControl() { depth = layer::screenEffect; }

private:
    void onCreate() override;
    void onHeldAnywhere() override;
    void onReleaseAnywhere() override { PrevMouseX.reset(); }
    void onStep() override;
    void onDraw(Canvas& canvas) override;
    /// The cover hides the whole screen from the finger too.
    bool hides(Vec2 point) const override { return cover.running() && paints(spr_blankScreen, 0, {}, point); }

    /// How far the album has been pulled past an end: positive past the first tile, negative past the last.
    double overshoot() const;
    void glide();
    void shift(double distance) const;
    void setAlbumSpeed(double speed) const;

    std::optional<double> PrevMouseX;
    double Speed = 0;
    bool ScrollSpeedOn = false;
    std::optional<double> snapTarget; ///< While snapping back: where the first tile will come to rest.
    double snapSpeed = 0;
    Alarm cover{this, [] {}}; ///< Hides the album while its first columns are made.
};

/// How many of the pieces are unlocked.
class collectionProgress : public Actor {
    void onCreate() override { Unlocked = profile().collection().unlockedCount(); }
    void onDraw(Canvas& canvas) override;

    int Unlocked = 0;
};

} // namespace game
