#pragma once

#include "platform/clock.h"
#include "platform/ini.h"
#include "state/catalogue.h"
#include "state/powers.h"
#include "state/products.h"
#include "state/rooms.h"

#include <algorithm>
#include <bitset>

namespace game {

/// Points, stardust and stocks.
using Count = std::int64_t;

inline constexpr double BuildingChance = 0.2;
inline constexpr double TreeChance = 0.8;
inline constexpr int MaxStars = 8;
/// A full night on the clock.
inline constexpr double DawnTime = 90;
inline constexpr int StoryStepFinal = 3801;
inline constexpr double dailyPrizeWait = hours(20);

/// The tutorial's steps that other screens have to know. The whole course is in tutorial/lessons.cpp.
namespace tutorialStep {
inline constexpr int awakening = 101;
inline constexpr int firstStar = 201;
inline constexpr int debrief = 801;
inline constexpr int map = 901;
inline constexpr int briefing = 1001;
inline constexpr int sectorProgress = 1201;
inline constexpr int goToMenu = 1202;
inline constexpr int collection = 1301;
inline constexpr int goToStore = 1509;
inline constexpr int purchaseExplained = 1511;
inline constexpr int buyPower = 1512;
inline constexpr int powerBought = 1513;
inline constexpr int powerExplained = 1601;
inline constexpr int armPower = 1603;
inline constexpr int finished = 10000;
} // namespace tutorialStep

struct PlanetRecord {
    Colour GroundColor = 0;
    Colour GroundColorDay = 0;
    Colour TreeColor = 0;
    Colour TreeColorDay = 0;
    Colour SkyColor = 0;
    int DetailSprite = 0;
    int Pop = 0;     ///< 0 to 2.
    int Density = 0; ///< 0 to 2.
    bool BunkerBeaten = false;
    std::string Name;
    std::string Number;
    const Piece* Collectible = nullptr;

    std::string title() const { return Name + " " + Number; }
};

inline constexpr int planetSlots = 5;

/// The globals that the profile holds. Each starts at the value it takes when the profile lacks it.
struct SavedGlobals {
    int Rank = 1;
    Count TotalScore = 0;
    Count SectorScore = 0;
    Count MaxSectorScore = 0;
    Count TopPlanetScore = 0;
    Count Stardust = 0;
    bool MaxSpeed = false;
    PerPower<Count> Powerups{};
    int TutorialStep = tutorialStep::awakening;
    int StoryStep = 0;
    bool Bright = true;
    std::array<bool, 3> TutorialMapShown{};
    bool TutorialCollectionShown = false;
    DateTime LastDailyPrizeDate = 0;
    int DailyPrizeNumber = 0;
    DateTime LastRatingDate = 0;
    bool RateNeverAgainChecked = false;
    bool SignInNeverAgainChecked = false;
    bool SoundOn = true;
    std::array<PlanetRecord, planetSlots> Planets;

    /// A night whose tally has closed and that the map has still to settle: its score, whether its bunker's bonus
    /// is owed, and the slot it was fought on. Kept from the tally's continue to the settlement, which clears it in
    /// the same write, so that a night is neither lost to a crash on the way nor counted twice.
    Count NightScore = 0;
    bool NightBunkerBonus = false;
    int NightPlanet = 0;

    /// Slots count from 1.
    PlanetRecord& Planet(int slot) { return Planets.at(slot - 1); }
};

/// The globals of one night, at the values that every night starts from.
struct BattleGlobals {
    static constexpr double usualModifier = 0.03;

    double GroundSpeed = -1; ///< Pixels a frame.
    double GameSpeed = 1;
    double ActualPlayTime = 0;   ///< Seconds.
    double DawnTimer = DawnTime; ///< Units left until dawn; at speed 1 a unit is a second.

    /// Units of night won for each point of a target's weight. Every frame takes one of the other two.
    double TimerModifier = usualModifier;
    double PreDawnTimerModifier = usualModifier;
    double ImminentDawnTimerModifier = usualModifier;

    bool GameOver = false; ///< Dawn has come.
    bool GamePaused = false;
    bool SpawnBunker = false;
    bool BunkerSpawned = false;
    bool BonusStarPrimed = false;
    bool ObjectiveBeaten = false;
    int ObjectiveTimer = 60; ///< Seconds.

    int Combos = 0;
    Count ComboScore = 0;
    std::bitset<5> ComboTypes; ///< The star colours that have made a combo.
};

/// Everything that outlasts a room.
struct Globals : SavedGlobals, BattleGlobals {
    Count Score = 0; ///< A night's points, until the map has moved them into the sector.
    Count ObjectiveScore = 0;
    bool SpotlightsOn = false;
    const Sound* BGM = nullptr; ///< The latest night's track.

    int CurrentPlanet = 0; ///< The slot being attacked, or 0.
    PlanetRecord Current;  ///< A copy of its record.
    PerPower<bool> Armed{};
    bool FallenMoonUsed = false;
    bool PlanetBunkerJustBeaten = false; ///< Its bonus is still to be paid.

    bool WarpAnimation = false;
    bool PlanetFadeIn = false;
    bool GamePlayedOnce = false;
    bool TutorialRerun = false;

    const Room* PrevRoom = &room_menu;
    const Room* PrevRoomToStore = &room_menu;
    Power PowerupToBuy = Power::AllColor;
    const Pack* CashToBuy = packs.data();

    bool anyArmed() const { return std::ranges::count(Armed, true) > 0; }
};

constexpr Count sectorTarget(int rank) { return 100000 + Count{rank - 1} * 1000; }

/// The most of a count that the profile holds: the largest whole number that a stored real keeps exactly. Far
/// beyond any play, and far enough from the limits of the type that no sum overflows.
inline constexpr Count mostOfACount = platform::largestCount;
/// The highest rank that the profile holds.
inline constexpr int mostRank = 1'000'000;

/// Adds to a count that is saved, up to the most that the profile holds, so that what the game writes it reads back.
constexpr Count& grow(Count& count, Count more) {
    return count = std::min(count + std::min(more, mostOfACount), std::max(count, mostOfACount));
}

} // namespace game
