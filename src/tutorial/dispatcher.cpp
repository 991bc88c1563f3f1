/*
 * Drives the tutorial from TutorialStep, which selects a lesson by number. Entering a room, a game
 * event or a delay opens the lesson's box; pressNext() closes it, moves the step on, opens a
 * directly following lesson and performs the closed lesson's cue. Cues are what act on the rest of
 * the game: they unlock controls, highlight them, move the ground or give stardust. A replay uses
 * the same path but leaves the saved step alone, so that endRerun() can bring it back.
 */
#include "tutorial/dispatcher.h"

#include "battle/reset.h"
#include "campaign/map_controls.h"
#include "campaign/power_selection.h"
#include "campaign/sector_advance.h"
#include "frontend/menu.h"
#include "frontend/store/tabs.h"
#include "tutorial/exit.h"
#include "tutorial/field.h"
#include "tutorial/field_kinds.h"
#include "tutorial/lesson_box.h"
#include "tutorial/tips.h"
#include "ui/marks.h"

namespace game {
namespace {

constexpr int giftOfStardust = 50;

/// A player who has spent the gift on the way must not be shut in the store until they buy.
bool canBuyAPower(const Globals& state) {
    return std::ranges::any_of(powerTable, [&](const PowerInfo& power) { return power.price <= state.Stardust; });
}

} // namespace

// Setting Active here lets a control be used even after lockAll() has shut the rest, so lock first
// and mark afterwards.
template <class Control> void tutorialControl::mark() const {
    for (Control& control : all<Control>()) {
        control.Active = true;
        create<tutorialHighlight>(control.position);
    }
}

void tutorialControl::enterRoom() {
    // A reference, so the reset below changes the state itself. The < comparisons depend on step
    // values rising in lesson order.
    int& step = state().TutorialStep;
    // The cabin has no way out but its boxes, so a step that none of them would open starts from the top.
    if (game().in(room_tutorialBlack) && step < tutorialStep::firstStar) step = tutorialStep::awakening;
    if (game().in(room_tutorialBlack) && step < tutorialStep::map) state().GroundSpeed = 0;

    if (const Lesson* lesson = lessonAt(step); lesson && dueOnEntry(*lesson)) {
        // openLesson() locks for the two entry kinds but not for this one, so a talk resumed in
        // the middle has to be locked here.
        if (lesson->opens == Opens::next) lockAll();
        openLesson();
    }

    if (game().in(room_tutorial)) {
        state().GroundSpeed = 0;
        create<rerunExitButton>({728, 48});
    } else if (game().in(room_menu)) {
        if (step == tutorialStep::collection) mark<collectionButton>();
        if (step == tutorialStep::goToStore || step == tutorialStep::powerBought) mark<storeButton>();
    } else if (game().in(room_map) && (step == tutorialStep::goToMenu || step == tutorialStep::goToStore)) {
        // Closing the tips frees the whole map, so the player may have gone elsewhere first.
        for (const menuButton& way : all<menuButton>()) create<tutorialHighlight>(way.position);
    } else if (game().in(room_store1) && step == tutorialStep::buyPower && canBuyAPower(state())) {
        lockAll();
        perform(Cue::markStorePowers);
    }
}

bool tutorialControl::dueOnEntry(const Lesson& lesson) const {
    if (!game().in(lesson.room) || lesson.opens == Opens::event) return false;
    // The score bar saves whatever step it finds, even one in the middle of a talk on the map.
    if (lesson.opens == Opens::next) return game().in(room_map);
    // These lessons also need something to show. The rank lessons wait while a warpAnimation
    // exists, and teachNewRank() can open them later.
    switch (lesson.step) {
    case tutorialStep::sectorProgress: return state().SectorScore > 0;
    case tutorialStep::secondRank: return state().Rank == 2 && !any<warpAnimation>();
    case tutorialStep::thirdRank: return state().Rank == 3 && !any<warpAnimation>();
    default: return true;
    }
}

void tutorialControl::teachNewRank() {
    const int step = state().TutorialStep;
    if (step == tutorialStep::secondRank || step == tutorialStep::thirdRank) openLesson();
}

void tutorialControl::teachSectorProgress() {
    openLesson();
    // Opening a box does not move the step, so the one saved is that of the lesson now due, not
    // its successor.
    profile().save(state().TutorialStep);
}

void tutorialControl::followEvent() {
    const int step = state().TutorialStep;
    // These two lessons are read with the ground at rest; the walk and run cues are what set it
    // moving.
    if (step == tutorialStep::watchStarFade || step == tutorialStep::watchDial) setGroundSpeed(*this, 0);
    openLesson();
    if (step == tutorialStep::tapBlueStars) create<bonusStarTutorial>(BonusSlot::place);
}

void tutorialControl::openLesson() {
    const Lesson* lesson = lessonAt(state().TutorialStep);
    // Calling this again while a box is up does nothing, so several triggers may ask for the same
    // lesson without stacking boxes.
    if (!lesson || any<textBoxTutorial>()) return;
    if (lesson->opens == Opens::entryLocked || lesson->opens == Opens::entryDimmed) lockAll();
    create<textBoxTutorial>(lesson->box.at, *lesson);
    // The dimming stays through a chain of Opens::next lessons; pressNext() removes it when the
    // chain ends.
    if (lesson->opens == Opens::entryDimmed) create<mapFadeDark>(screenCentre);
}

void tutorialControl::pressNext() {
    Globals& player = state();
    // Has to come before openLesson() below, which refuses to open anything while a box exists.
    destroyAll<textBoxTutorial>();
    // Looked up before the step changes, since the cue and the destination further down belong to
    // the lesson being closed.
    const Lesson* closed = lessonAt(player.TutorialStep);
    if (!closed) return;

    // The last lesson of a replay returns before the step advances and before its cue, so neither
    // takes effect.
    if (player.TutorialRerun && closed->step == tutorialStep::lastOnCollection)
        return endRerun(game(), room_collection);
    if (player.TutorialRerun && closed->step == tutorialStep::lastOnField) {
        leaveLessonField(player);
        endRerun(game(), room_map);
        // Whoever could ask for a replay has had the map explained.
        if (player.TutorialStep == tutorialStep::map) player.TutorialStep = tutorialStep::briefing;
        return;
    }

    player.TutorialStep = closed->next;
    // During a replay the profile keeps the player's real progress.
    if (closed->saves && !player.TutorialRerun) profile().save(player.TutorialStep);

    if (const Lesson* next = lessonAt(closed->next); next && next->opens == Opens::next) openLesson();
    else destroyAll<mapFadeDark>();
    // Comes after the next box is opened: the gift cue tells the dialogue boxes to show the
    // stardust, and the old box is already gone.
    perform(closed->cue);
    if (closed->goesTo) game().goTo(*closed->goesTo);
}

void tutorialControl::perform(Cue cue) {
    switch (cue) {
    case Cue::none: break;
    case Cue::unlock: unlockAll(); break;
    case Cue::markStars: tell(&starTutorial::invite); break;
    case Cue::markEarliestStar: starTutorial::inviteAll(*this); break;
    case Cue::blueWave: tell(&tutorialSpawnControl::startWave, StarColour::blue); break;
    case Cue::markBonusSlot: mark<bonusStarTutorial>(); break;
    case Cue::walk: setGroundSpeed(*this, -1); break;
    case Cue::firework: tell(&fireworkBodyTutorial::light); break;
    case Cue::warnOfBunker: create<bunkerNotificationTutorial>(BunkerSign::place); break;
    case Cue::run:
        destroyAll<bunkerNotificationTutorial>();
        setGroundSpeed(*this, -2);
        break;
    case Cue::runTheDial:
        setGroundSpeed(*this, -2);
        tell(&timerControlTutorial::wind);
        // The next lesson is asked for six seconds ahead, leaving the dial time to run before a
        // box appears.
        openLessonIn(seconds(6));
        break;
    case Cue::leaveField: leaveLessonField(state()); break;
    case Cue::markMenuButton:
        mark<menuButton>();
        setActive<tutorialNextButton>(true); // A tip slide may be covering the screen.
        break;
    case Cue::gift:
        // The stardust itself grows first; the box is then told the amount given, not the new
        // total.
        grow(state().Stardust, giftOfStardust);
        tell(&DialogueBox::showStardust, giftOfStardust);
        break;
    case Cue::markStorePowers: tell(&PowerOffer::recommend); break;
    case Cue::markStardustTab: mark<stardustButton>(); break;
    case Cue::markChooseButtons:
        unlockAll();
        tell(&ChooseButton::highlight);
        break;
    }
}

// Clears what the practice battle leaves in the shared state, including score and armed powers,
// before the player goes on to another room.
void leaveLessonField(Globals& state) {
    reset_battle_state(state, 0.015);
    state.Score = 0;
    state.Armed = {};
}

void endRerun(Game& game, const Room& returnTo) {
    // Replaces the replay's step with the saved one. If the profile holds no sound value, the step
    // stays where the replay left it.
    game.profile.restore(game.state.TutorialStep);
    game.state.TutorialRerun = false;
    game.goTo(returnTo);
}

} // namespace game
