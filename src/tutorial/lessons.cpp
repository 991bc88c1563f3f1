/*
 * Holds the tutorial course as one constant table, a row for each box, and finds rows and words by
 * step number. A row tells where its box appears and what brings it up, then what its next press
 * does: the following step, a cue, a save and a change of room. The course therefore runs through
 * the next column, not through the order of rows. The words are kept in a text file under the same
 * numbers, so a renumbered step has to change in both places.
 */
#include "tutorial/lessons.h"

#include "state/text_file.h"

namespace game {
namespace {

using enum Opens;
using enum Cue;

// References, not copies: &cabin and &field in the last column are the addresses of the rooms
// themselves, so comparing rooms by address works.
constexpr const Room& cabin = room_tutorialBlack;
constexpr const Room& field = room_tutorial;

constexpr LessonBox big{bigBox, {400, 270}};
constexpr LessonBox bigRight{bigBox, {500, 270}};
// The place is given row by row: small(300, 350) yields the short layout at x 300, y 350. Being
// constexpr, it lets the whole table stay a compile-time constant.
constexpr LessonBox small(double x, double y) { return {shortBox, {x, y}}; }

// Names for the saves column. A row that ends earlier gets false by default, so unsaved is written
// out only where a room follows it. Step 405, for example, saves nothing but enters the field
// again for 501.
constexpr bool saved = true;
constexpr bool unsaved = false;

// clang-format off
constexpr Lesson course[] = {
//   step  room                  opens        box         speaker  next  cue
    { 101, cabin,                entry,       big,             2,  102},
    { 102, cabin,                next,        big,             3,  103},
    { 103, cabin,                next,        big,             1,  104},
    { 104, cabin,                next,        big,             2,  201, none, saved, &field},

    { 201, field,                entry,       small(500, 350), 2,  202},
    { 202, field,                next,        small(500, 350), 2,  301, markStars},
    { 301, field,                event,       small(500, 250), 2,  302},
    { 302, field,                next,        small(500, 350), 2,  401, blueWave},
    { 401, field,                event,       small(500, 250), 2,  402},
    { 402, field,                next,        small(500, 250), 2,  403, markBonusSlot},
    { 403, field,                event,       small(500, 350), 2,  404},
    { 404, field,                next,        small(500, 350), 2,  405},
    { 405, field,                event,       small(500, 350), 2,  501, none, unsaved, &field},

    { 501, field,                entry,       small(500, 350), 2,  502, walk},
    { 502, field,                event,       small(300, 350), 2,  503},
    { 503, field,                next,        small(300, 350), 2,  504, firework},
    { 504, field,                event,       small(300, 350), 2,  505, markEarliestStar},
    { 505, field,                event,       small(500, 250), 2,  601, none, unsaved, &field},

    { 601, field,                entry,       big,             2,  602, warnOfBunker},
    { 602, field,                next,        small(300, 350), 2,  603, run},
    { 603, field,                event,       small(260, 270), 2,  604, markStars},
    { 604, field,                event,       big,             2,  701, none, unsaved, &field},

    { 701, field,                entry,       small(300, 250), 2,  702, runTheDial},
    { 702, field,                event,       small(300, 270), 2,  703},
    { 703, field,                next,        small(300, 270), 2,  801, none, unsaved, &cabin},

    { 801, cabin,                entry,       big,             4,  802},
    { 802, cabin,                next,        big,             2,  803},
    { 803, cabin,                next,        big,             1,  804},
    { 804, cabin,                next,        big,             4,  901, leaveField, saved, &room_map},

    { 901, room_map,             entryLocked, big,             4, 1001, unlock},
    {1001, room_briefing,        entryLocked, small(500, 350), 4, 1002},
    {1002, room_briefing,        next,        small(500, 350), 4, 1101, unlock},
    {1101, room_powerupSelect,   entryLocked, big,             4, 1201, unlock},
    {1201, room_map,             entryLocked, bigRight,        4, 1202, markMenuButton},

    {1301, cabin,                entry,       big,             2, 1302},
    {1302, cabin,                next,        big,             2, 1303},
    {1303, cabin,                next,        big,             4, 1304, none, saved, &room_collection},
    {1304, room_map,             entryLocked, bigRight,        4, 1401, unlock, saved},

    {1401, room_map,             entryLocked, big,             4, 1402},
    {1402, room_map,             next,        big,             2, 1403},
    {1403, room_map,             next,        big,             2, 1404},
    {1404, room_map,             next,        big,             2, 1405},
    {1405, room_map,             next,        big,             2, 1406},
    {1406, room_map,             next,        big,             4, 1407},
    {1407, room_map,             next,        big,             4, 1408},
    {1408, room_map,             next,        big,             4, 1409},
    {1409, room_map,             next,        big,             2, 1501, unlock, saved},

    {1501, room_map,             entryLocked, big,             2, 1502},
    {1502, room_map,             next,        big,             5, 1503},
    {1503, room_map,             next,        big,             4, 1504},
    {1504, room_map,             next,        big,             1, 1505},
    {1505, room_map,             next,        big,             4, 1506},
    {1506, room_map,             next,        big,             2, 1507},
    {1507, room_map,             next,        big,             1, 1508, gift},
    {1508, room_map,             next,        big,             2, 1509, markMenuButton},
    {1509, room_store1,          entryDimmed, small(500, 270), 2, 1510},
    {1510, room_store1,          next,        small(500, 270), 2, 1511, markStorePowers},
    {1511, room_purchasePowerup, entryDimmed, small(500, 270), 2, 1512, unlock},
    {1513, room_store1,          entryDimmed, small(500, 270), 2, 1514, markStardustTab},
    {1514, room_store2,          entryDimmed, big,             2, 1601, unlock, saved},

    {1601, room_powerupSelect,   entryLocked, big,             2, 1602},
    {1602, room_powerupSelect,   next,        big,             2, 1603, markChooseButtons},
};
// clang-format on

} // namespace

// The view stays valid for the whole run, since the table is static.
std::span<const Lesson> lessons() { return course; }

// A row's next may name a step that has no row: 1201 leads to 1202, 1511 to 1512 and 1602 to 1603.
// Callers must therefore test for null even when the step came from the table. In turn, 1301 and
// 1513 are no row's next, so those steps have to be set from elsewhere.
const Lesson* lessonAt(int step) {
    // Takes the first row with this number, so step numbers must stay unique.
    const Lesson* found = std::ranges::find(course, step, &Lesson::step);
    // The pointer leads into the table itself; nobody has to free it.
    return found == std::end(course) ? nullptr : found;
}

std::string messageAt(int step) {
    // Read at the first call and kept from then on, so later changes to the file do not show until
    // the next start.
    static const std::map<int, std::string> messages = readNumberedTexts(tutorialFile, 15, 347);
    // A lookup with find adds no entry for an unknown step.
    const auto found = messages.find(step);
    return found == messages.end() ? "" : found->second;
}

} // namespace game
