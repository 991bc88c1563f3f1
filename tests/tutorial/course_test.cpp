/*
 * Plays the tutorial from an empty folder to its end and checks every lesson box on the way: its
 * words, its place on the screen and the controls around it. The two long tests hand playUntil() a
 * condition that also does the checking, so their expectations run while a bot plays. The shorter
 * tests begin at a chosen saved step with playFrom() and look at restarts, the map and the store.
 * Step numbers tie it together: `TutorialStep` is where the game is, the saved "tutorialstep" is
 * where a restart resumes, and openBox() is the step whose box is open, or 0.
 */
#include "battle/hud/bonus_star.h"
#include "campaign/briefing.h"
#include "campaign/map_controls.h"
#include "campaign/planets.h"
#include "campaign/power_selection.h"
#include "campaign/score_bar.h"
#include "campaign/sector_advance.h"
#include "frontend/store/checkout.h"
#include "frontend/store/tabs.h"
#include "support/box_words.h"
#include "tutorial/exit.h"
#include "tutorial/field_kinds.h"
#include "tutorial/replay.h"
#include "tutorial/tips.h"
#include "tutorial/tutorial_test.h"

#include <cstdlib>
#include <ranges>
#include <set>

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Every step that has a box, in order.
std::vector<int> allBoxes() {
    // First and last step of each run, both included. The runs add up to the 62 boxes that the
    // plain player's test expects; 1512 is left out, as a step without a box.
    constexpr std::pair<int, int> runs[] = {{101, 104},   {201, 202},   {301, 302},   {401, 405},   {501, 505},
                                            {601, 604},   {701, 703},   {801, 804},   {901, 901},   {1001, 1002},
                                            {1101, 1101}, {1201, 1201}, {1301, 1304}, {1401, 1409}, {1501, 1511},
                                            {1513, 1514}, {1601, 1602}};
    std::vector<int> steps;
    for (const auto& [first, last] : runs) {
        for (int step = first; step <= last; ++step) steps.push_back(step);
    }
    return steps;
}

/// TUTORIAL_SEEDS sets how many new players each bot stands in for, for a longer soak.
std::uint64_t seedsToPlay() {
    const char* setting = std::getenv("TUTORIAL_SEEDS");
    // stoull throws on a setting that does not begin with a number, and 0 leaves the loops over
    // the seeds without a round.
    return setting ? std::stoull(setting) : 4;
}

template <class... Kinds> bool isOneOf(const Instance& instance) {
    // dynamic_cast also accepts kinds derived from those named, so `Button` covers the special
    // buttons built on it.
    return (dynamic_cast<const Kinds*>(&instance) || ...);
}

class Course : public TutorialTest {
protected:
    void launchNewPlayer(std::uint64_t seed) {
        storage.files.clear();
        launch({.seed = seed});
    }

    /// But for the first seed, one night clears a sector. The nights between the lessons are most of the time.
    void shortenSector(std::uint64_t seed) {
        // Leaves the sector one point short of full while a night of step 1401 or 1501 is played,
        // so that the next point completes it. Seed 1 plays those nights at full length. It has to
        // be called again and again during play, as the conditions given to playUntil() do.
        const int step = state().TutorialStep;
        if (seed > 1 && game().in(room_game) && (step == 1401 || step == 1501)) {
            state().SectorScore = state().MaxSectorScore - 1;
        }
    }

    /// Taps every star and control in sight, asked for or not, until one of them leads to another room.
    /// It leaves the answering of boxes to the plain bot.
    void tapEverything(Random& chance) {
        // The places are copied before the first tap, because a tap can remove instances, and a
        // reference to one would then dangle.
        std::vector<Vec2> targets;
        for (const Instance& each : game().all<Instance>()) {
            const bool control = isOneOf<Button, star, BonusSlot>(each) && !isOneOf<NextLineButton, BoxButton>(each);
            if (control && each.hasShape()) targets.push_back(each.box().centre());
        }
        chance.shuffle(targets);
        const Room& start = game().room();
        for (const Vec2 target : targets) {
            // Checked before each tap, since the one before may have changed the room or opened a
            // box that offers to leave or replay. The targets still left belong to the old screen
            // and are skipped.
            if (game().in(start) && count<exitTutorialBox>() + count<ReplayBox>() == 0) tap(target);
        }
    }

    /// The pairs of controls that a single tap could work together.
    std::vector<std::string> liveOverlaps() {
        std::vector<const Instance*> live;
        const std::vector<Vec2> markers = placesOf<tutorialHighlight>();
        for (const Instance& each : game().all<Instance>()) {
            // These kinds count as live whenever they have a shape, whatever `Active` says. Other
            // buttons count only while active, without the help button, and a tutorial star only
            // when a marker stands exactly on it.
            const bool heedsNoLock = isOneOf<AnswerButton, rerunExitButton, BonusSlot, newSectorBox, maxSpeedButton,
                                             buyButton, addOneButton, subOneButton>(each);
            const bool invited = isOneOf<starTutorial>(each) && std::ranges::count(markers, each.position) > 0;
            const bool unlocked = isOneOf<Button>(each) && each.Active && !isOneOf<HelpButton>(each);
            if (each.hasShape() && (heedsNoLock || invited || unlocked)) live.push_back(&each);
        }
        std::vector<std::string> pairs;
        for (std::size_t a = 0; a < live.size(); ++a) {
            // `b` stays below `a`, so a pair comes up once and nothing is paired with itself:
            // three controls give 1+0, 2+0 and 2+1.
            for (std::size_t b = 0; b < a; ++b) {
                if (live[a]->shape().overlaps(live[b]->shape()))
                    pairs.push_back(live[a]->kind() + "+" + live[b]->kind());
            }
        }
        return pairs;
    }

    /// The middles of what the open box tells the player to tap next.
    std::vector<Vec2> askedFor() {
        // Steps that share a line ask for the same thing. A box that is not listed asks for
        // nothing on the screen, so expectReadableBox() has no distances to check for it.
        switch (openBox()) {
        case 202:
        case 504: return placesOf<starTutorial>();
        case 302:
        case 603: return {{200, 50}, {650, 100}, {420, 150}};
        case 402: return placesOf<bonusStarTutorial>();
        case 901: return placesOf<planet1>();
        case 1101: return placesOf<startButton>();
        case 1201:
        case 1508: return placesOf<menuButton>();
        case 1510: return placesOf<PowerOffer>();
        case 1511: return {the<buyButton>().position, the<backButton>().position};
        case 1513: return placesOf<stardustButton>();
        case 1514: return placesOf<backButton>();
        case 1602: return {the<allColorPowerChooseButton>().position, the<startButton>().position};
        default: return {};
        }
    }

    template <class Kind> std::vector<Rect> boxesOf() {
        std::vector<Rect> boxes;
        for (const Instance& each : game().all<Kind>()) boxes.push_back(each.box());
        return boxes;
    }

    /// Whatever the open box's words place on the screen stands there. Every phrase that names a place needs a row
    /// that says what it names.
    void expectPlacesAsTold(const std::string& message, const Rect& lessonBox) {
        using Test = std::function<bool(const Rect&)>;
        const auto left = [](const Rect& thing) { return thing.centre().x < screenCentre.x; };
        const auto right = [](const Rect& thing) { return thing.centre().x > screenCentre.x; };
        // Top and bottom mean the outer thirds. On a screen 480 high, a thing is at the top when
        // its centre is above 160 and at the bottom when it is below 320; the strip between is
        // neither.
        const auto top = [](const Rect& thing) { return thing.centre().y < screenHeight / 3.0; };
        const auto bottom = [](const Rect& thing) { return thing.centre().y > screenHeight * 2 / 3.0; };
        // Phrases are looked for as parts of the message, and one can lie within another's words:
        // "at the bottom left" contains both "at the bottom" and "bottom left". Such a message
        // needs a row for each of them, as step 1601 has.
        const std::pair<std::string_view, Test> places[] = {
            {"bottom left", [=](const Rect& thing) { return bottom(thing) && left(thing); }},
            {"bottom right", [=](const Rect& thing) { return bottom(thing) && right(thing); }},
            {"top right", [=](const Rect& thing) { return top(thing) && right(thing); }},
            {"center", [](const Rect& thing) { return std::abs(thing.centre().x - screenCentre.x) < 20; }},
            {"at the top", top},
            {"at the bottom", bottom},
            {"at the left", left},
            {"on the right", right},
            {"below", [&](const Rect& thing) { return thing.top >= lessonBox.bottom; }},
        };
        struct Pointer {
            int step;
            std::string_view phrase;
            std::vector<Rect> things; ///< Empty for a place on another screen.
        };
        const Pointer pointers[] = {
            {402, "below", boxesOf<bonusStarTutorial>()},
            {602, "on the right", boxesOf<bunkerNotificationTutorial>()},
            {701, "at the bottom", boxesOf<timerControlTutorial>()},
            {1101, "at the left", boxesOf<ChooseButton>()},
            {1101, "bottom right", boxesOf<startButton>()},
            {1201, "at the top", boxesOf<scoreBar>()},
            {1201, "bottom left", boxesOf<menuButton>()},
            {1304, "at the top", boxesOf<scoreBar>()},
            {1401, "bottom right", boxesOf<badge>()},
            {1407, "at the top", boxesOf<stardustTappable>()},
            {1407, "top right", boxesOf<stardustTappable>()},
            {1508, "bottom left", boxesOf<menuButton>()},
            {1514, "bottom left", boxesOf<backButton>()},
            {1601, "at the left", boxesOf<ChooseButton>()},
            // The power buttons of a night, which the battle lays out in a row at the bottom left.
            {1601, "at the bottom", {}},
            {1601, "bottom left", {}},
        };
        // The first pass catches rows that have outlived the words: each row of the open step must
        // still find its phrase in the message.
        for (const Pointer& row : pointers) {
            if (row.step == openBox()) {
                EXPECT_NE(message.find(row.phrase), std::string::npos) << row.phrase;
            }
        }
        // The second pass goes the other way. A phrase found in the message needs a row for this
        // step, and the things in that row must lie where the phrase says. A row without things
        // satisfies the first demand and leaves nothing to measure.
        for (const auto& [phrase, lies] : places) {
            if (message.find(phrase) == std::string::npos) continue;
            const auto named = [&](const Pointer& row) { return row.step == openBox() && row.phrase == phrase; };
            EXPECT_TRUE(std::ranges::any_of(pointers, named)) << "nothing is known to stand " << phrase;
            for (const Pointer& row : pointers | std::views::filter(named)) {
                for (const Rect& thing : row.things) EXPECT_TRUE(lies(thing)) << "not " << phrase;
            }
        }
    }

    void expectReadableBox() {
        SCOPED_TRACE(openBox());
        const Rect box = the<textBoxTutorial>().box();
        const std::string message = messageAt(openBox());
        // Counts the lines that were really checked. If the message were not drawn word for word,
        // the loop would pass over everything, and the count of 0 makes that a failure.
        int linesDrawn = 0;
        for (const Draw& draw : session->app().draws()) {
            const auto* text = std::get_if<TextDraw>(&draw);
            if (!text || text->text != message) continue;
            expectWordsSetWell(*text, box);
            for (const TextLine& line : layOutInRealFont(*text).lines) {
                constexpr double frameWidth = 20;
                // Words have to stay 20 units clear of the right and lower edge of the box.
                EXPECT_LE(line.box.right, box.right - frameWidth) << line.text;
                EXPECT_LE(line.box.bottom, box.bottom - frameWidth) << line.text;
                EXPECT_FALSE(line.box.overlaps(the<textBoxNextButton>().box())) << line.text;
                ++linesDrawn;
            }
        }
        EXPECT_GT(linesDrawn, 0);
        expectPlacesAsTold(message, box);
        EXPECT_GE(message.size(), 15u);
        // Step 604 must have a `#` in its message, and the other boxes must not.
        EXPECT_EQ(message.find('#') != std::string::npos, openBox() == 604);

        // The box ends above the controls at the foot of the screen, and on it.
        EXPECT_EQ(
            (countOverlapping<startButton, nextButton, cancelButton, menuButton, tutorialReplayButton, tutorialMap>(
                box)),
            0);
        EXPECT_TRUE(Rect(0, 0, 800, 480).contains({box.left, box.top}) &&
                    Rect(0, 0, 800, 480).contains({box.right, box.bottom}));

        // The portrait is taken as a square of 120 by 120 around the place where it was drawn.
        // at(0) throws if the last frame had no portrait.
        const Rect portrait = Rect{-60, -60, 60, 60}.moved(drawsOf(spr_portrait).at(0).placement.position);
        for (const Vec2 target : askedFor()) {
            // The smaller of the two gaps counts, so a thing to be tapped needs 15 units of room
            // from both the box and the portrait.
            EXPECT_GE(std::min(gap(box, target), gap(portrait, target)), 15) << target.x << ", " << target.y;
        }
    }
};

TEST_F(Course, APlainPlayerReadsEveryBoxOnTheWayFromAnEmptyFolderToTheEnd) {
    for (std::uint64_t seed = 1; seed <= seedsToPlay(); ++seed) {
        SCOPED_TRACE(seed);
        launchNewPlayer(seed);
        std::vector<int> boxes;
        std::set<double> savedSteps;
        std::set<std::string> overlaps;
        playUntil([&] {
            shortenSector(seed);
            // During a night nothing is sampled: boxes, overlaps and saved steps are looked at in
            // the other rooms.
            if (game().in(room_game)) return false;
            savedSteps.insert(saved("tutorialstep").value());
            for (const std::string& pair : liveOverlaps()) overlaps.insert(pair);
            if (openBox() != 0) {
                // The box can be open before its button is there, and expectReadableBox() needs
                // the button to compare the lines with.
                waitFor<textBoxNextButton>();
                expectReadableBox();
                // A failed night takes the last lesson again.
                if (boxes.empty() || boxes.back() < openBox()) boxes.push_back(openBox());
            }
            return state().TutorialStep == 10000;
        });
        EXPECT_EQ(boxes, allBoxes());
        EXPECT_EQ(boxes.size(), 62u);
        // Few of the steps are points of return. Apart from the final 10000, these are the steps
        // that the restart test begins from.
        EXPECT_THAT(savedSteps, ElementsAre(101, 201, 901, 1201, 1304, 1401, 1501, 1513, 1601, 10000));
        EXPECT_THAT(overlaps, IsEmpty());
    }
}

TEST_F(Course, AnImpatientPlayerGetsToTheEndToo) {
    for (std::uint64_t seed = 1; seed <= seedsToPlay(); ++seed) {
        SCOPED_TRACE(seed);
        launchNewPlayer(seed);
        Random chance(seed);
        std::set<std::string> overlaps;
        playUntil([&] {
            // One is added so that even seed 1 becomes 2 and gets the short sectors; the plain
            // player has already played them in full.
            shortenSector(seed + 1);
            if (game().in(room_game)) return false;
            const int boxes = count<DialogueBox>() + count<tutorialNextButton>() + count<newSectorBox>();
            const bool toldToWait = boxes + count<warpAnimation>() > 0 || game().in(room_tutorial);
            // The dice are thrown only where the player is told to wait. One time in three
            // everything is tapped, which leaves turns for the plain bot to move the lesson on.
            if (toldToWait && chance.oneIn(3)) tapEverything(chance);
            for (const std::string& pair : liveOverlaps()) overlaps.insert(pair);
            // Waits for the file and not just the running game: the end counts once it is saved. A
            // key that is missing compares as unequal, so play goes on.
            return saved("tutorialstep") == 10000;
        });
        EXPECT_THAT(overlaps, IsEmpty());
    }
}

TEST_F(Course, ARestartResumesAtTheLastSavedStep) {
    struct Case {
        int savedStep;
        Keys keys;
        const Room& room;
        // The furthest box that can be reached before the next save. In the second row, play goes
        // from 201 to box 804, and the restart opens 201 again.
        int lastUnsavedBox;
    };
    const Case cases[] = {
        {101, {}, room_tutorialBlack, 104},
        {201, {}, room_tutorial, 804},
        {901, {}, room_map, 1101},
        {1201, {{"sectorscore", 9000}}, room_map, 1303},
        {1304, {}, room_map, 1304},
        {1401, {{"rank", 2}}, room_map, 1409},
        {1501, {{"rank", 3}}, room_map, 1511},
        {1513, {{"rank", 3}}, room_store1, 1514},
        {1601, {{"rank", 3}, {"allcolorpowerups", 1}}, room_powerupSelect, 1602},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.savedStep);
        playFrom(each.savedStep, each.keys);
        playToBox(each.lastUnsavedBox);
        restart();
        playUntil([this] { return openBox() != 0; });
        EXPECT_EQ(openBox(), each.savedStep);
        EXPECT_EQ(room(), each.room.name);
        // In the row for 1501, play passes box 1508, which gives 50 Stardust. The restart goes
        // back before the gift, so the balance must be 0 again, or the player would receive it
        // twice.
        EXPECT_EQ(state().Stardust, 0);
    }
}

TEST_F(Course, TheMapOpensNoLessonBeforeItIsDue) {
    // Each pair falls short of what its lesson waits for: 1401 starts at rank 2 and 1501 at rank
    // 3, as the cases of the restart test have it. With 10000 the tutorial is over at either rank.
    for (const auto& [savedStep, rank] : {std::pair{1201, 1}, {1401, 1}, {1501, 2}, {10000, 2}, {10000, 3}}) {
        playFrom(savedStep, {{"rank", rank}});
        EXPECT_EQ(openBox(), 0) << savedStep;
        EXPECT_TRUE(the<planet1>().Active) << savedStep;
    }
}

TEST_F(Course, ATalkThatTheScoreBarSavedHalfWayGoesOnAfterARestart) {
    playFrom(1401, {{"rank", 2}});
    returnFromNight(9000);
    next(); // The same tap hurries the score bar.
    // The saved step has moved from 1401 to 1402, into the middle of the talk, which is what makes
    // the restart below worth testing.
    ASSERT_EQ(saved("tutorialstep"), 1402);

    restart();
    use<playButton>();
    EXPECT_EQ(openBox(), 1402);
    EXPECT_FALSE(the<planet1>().Active);
}

TEST_F(Course, TheMapStillPointsToTheMenuAfterADetour) {
    // These steps follow boxes 1201 and 1508, which both ask for the menu button. They are set in
    // the running game, on top of a profile with the tutorial finished.
    for (const int waiting : {1202, 1509}) {
        playFrom(10000);
        state().TutorialStep = waiting;
        returnFromNight(9000);
        step();
        EXPECT_TRUE(onlyMarked<menuButton>()) << waiting;
    }
}

TEST_F(Course, TheStoreHoldsOnlyAPlayerWhoCanPay) {
    // The edge of what the player can pay: with 50 the four markers stay and the back button leads
    // nowhere, while with 49 there are no markers and it opens the menu.
    for (const int stardust : {50, 49}) {
        playFrom(1509, {{"rank", 3}, {"stardust", stardust}});
        playToBox(1511);
        next();
        use<backButton>();
        ASSERT_EQ(room(), "room_store1");
        EXPECT_EQ(count<tutorialHighlight>(), stardust == 50 ? 4 : 0);
        use<backButton>();
        EXPECT_EQ(room(), stardust == 50 ? room_store1.name : room_menu.name);
    }
}

TEST_F(Course, TheGiftIsShownOnItsOwnBox) {
    playFrom(1501, {{"rank", 3}, {"stardust", 7}});
    playToBox(1507);
    EXPECT_EQ(state().Stardust, 7);
    playToBox(1508);
    // The gift arrives with this box and not the one before: 7 + 50 = 57. The text names the 50
    // given, not the new balance.
    EXPECT_EQ(state().Stardust, 57);
    EXPECT_THAT(texts(), testing::Contains("Stardust: 50"));
}

} // namespace
} // namespace game
