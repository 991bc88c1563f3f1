#pragma once

#include "platform/device.h"
#include "platform/ini.h"

namespace game {

/// What a publisher fills in: "settings.ini" in the assets folder, as read for one platform.
struct Settings {
    Settings() = default;

    Settings(const platform::Ini& file, platform::PlatformType type) {
        const char* section = type == platform::PlatformType::ios ? "ios" : "android";
        highestRankLeaderboard = file.text(section, "highest_rank_leaderboard").value_or("");
        topPlanetScoreLeaderboard = file.text(section, "top_planet_score_leaderboard").value_or("");
        ratingAddress = file.text(section, "rating_address").value_or("");
    }

    std::string highestRankLeaderboard;
    std::string topPlanetScoreLeaderboard;
    std::string ratingAddress;
};

} // namespace game
