#pragma once

#include "ui/button.h"
#include "ui/rainbow_burst.h"

namespace game {

/// The menu's prize: ready, or counting down to the next.
class dailyPrize : public Button {
public:
    dailyPrize();

    void measureSpan();

private:
    void onCreate() override;
    void onTap() override;
    void onDraw(Canvas& canvas) override;
    bool ready() const { return Span >= dailyPrizeWait; }

    double Span = 0; ///< Seconds since the last claim.
};

/// First shows the prize, which a tap claims; then a second box shows tomorrow's.
class dailyPrizeBox : public Button {
public:
    enum class Face { reward, comeBack };

    explicit dailyPrizeBox(Face face);

private:
    void onCreate() override;
    bool enabled() const override { return !closing.running(); }
    void onTap() override;
    void onDraw(Canvas& canvas) override;
    void celebrate();
    void claim();
    void close();

    Face shows;
    Alarm closing{this, [this] { close(); }};
    Alarm fanfare{this, [this] { celebrate(); }};
    /// Behind the box, so that it frames the words rather than covers them.
    RainbowBurst<rainbowStar> burst{this, layer::window + 1};
};

} // namespace game
