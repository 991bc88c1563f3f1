#pragma once

#include "battle/pausable.h"

namespace game {

/// Directs a night: lays the first ground and stars, then brings new stars, jets, speed-ups and the bunker.
class spawnControl : public pausable {
    void onCreate() override;

    void layFirstStars();
    void spawnStar();
    void sendJet();
    void speedUp();
    void considerBunker();

    /// Keeps rising after GameSpeed has reached its top, to go on wearing the night down.
    double HiddenSpeed = 0.015;

    Alarm stars{this, [this] { spawnStar(); }};
    Alarm jets{this, [this] { sendJet(); }};
    Alarm speedUps{this, [this] { speedUp(); }};
    Alarm bunkerTrigger{this, [this] { considerBunker(); }};
};

} // namespace game
