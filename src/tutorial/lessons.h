#pragma once

#include "ui/dialogue_box.h"

namespace game {

/// What brings a step's box up.
enum class Opens {
    next,        ///< The next button of the step before.
    event,       ///< Something that happens on the lesson field.
    entry,       ///< Entering its room.
    entryLocked, ///< The same, with the screen locked.
    entryDimmed, ///< The same, and darkened too.
};

/// What a next press sets going, besides the next step.
enum class Cue {
    none,
    unlock,
    markStars,
    markEarliestStar,
    blueWave,
    markBonusSlot,
    walk,
    firework,
    warnOfBunker,
    run,
    runTheDial,
    leaveField,
    markMenuButton,
    gift,
    markStorePowers,
    markStardustTab,
    markChooseButtons,
};

struct LessonBox {
    const BoxLayout& layout;
    Vec2 at;
};

/// One box of the tutorial.
struct Lesson {
    int step;
    const Room& room;
    Opens opens;
    LessonBox box;
    int speaker;

    // What its next press does.
    int next;
    Cue cue = Cue::none;
    bool saves = false;
    const Room* goesTo = nullptr;
};

/// The whole course, in order.
std::span<const Lesson> lessons();
/// Null for a step without a box.
const Lesson* lessonAt(int step);
/// The step's words in assets/text/tutorial.txt; empty for a step without a box.
std::string messageAt(int step);

/// The steps that the lesson field has to know.
namespace tutorialStep {
inline constexpr int tapRedStar = 301;
inline constexpr int tapBlueStars = 401;
inline constexpr int primeBonusStar = 403;
inline constexpr int placementExplained = 404;
inline constexpr int placeBonusStar = 405;
inline constexpr int lightPollution = 501;
inline constexpr int watchStarFade = 502;
inline constexpr int bunker = 601;
inline constexpr int tapGreenStars = 604;
inline constexpr int dawnDial = 701;
inline constexpr int watchDial = 702;
inline constexpr int lastOnField = 703;
inline constexpr int lastOnCollection = 1302;
inline constexpr int secondRank = 1401;
inline constexpr int thirdRank = 1501;
} // namespace tutorialStep

} // namespace game
