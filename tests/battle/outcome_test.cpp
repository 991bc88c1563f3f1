/*
 * Plays nights through taps, the back key and stepped frames, and checks how they end: in the dawn
 * tally with its doubling offer, in a missed objective, or in giving up. Tests that need an
 * objective of their own set it after the night has opened, because beginNight() writes an
 * unreachable one. They then bring on dawn, a failure or a pause, and read back the state, texts,
 * voices, saved values and the last frame's draw list, in which a later draw lies on top. One test
 * needs no running game and samples the colours of button pictures on disk.
 */
#include "battle/hud/score.h"
#include "battle/landscape/dawn.h"
#include "battle/night_test.h"
#include "battle/outcome/doubling.h"
#include "battle/outcome/failure.h"
#include "battle/outcome/pause.h"
#include "battle/outcome/tally.h"
#include "battle/powers/power_controls.h"
#include "battle/targets/firework.h"
#include "campaign/score_bar.h"
#include "frontend/store/mini_store.h"
#include "platform/asset_files.h"
#include "ui/controls.h"
#include "ui/marks.h"

#include <SDL_image.h>

#include <source_location>

namespace game {
namespace {

using testing::Contains;
using testing::IsSupersetOf;

class Outcome : public NightTest {
protected:
    // Two of each, so that a night which charges a power leaves 1 and one which does not leaves 2.
    void armEveryPower() {
        state().Powerups.fill(2);
        state().Armed.fill(true);
    }

    // Dawn must have broken or be on its way, since the first box of the ending is waited for
    // here. The tally starts counting with this tap.
    void openTally() {
        waitFor<preGameOverBox>();
        tap<okButton>();
    }

    // Runs on to the doubling offer, which comes at the end of the tally, so the score is final
    // when this returns.
    void tallyUp() {
        openTally();
        waitFor<doubleScoreBox>();
    }

    // Returns when the failure window can be answered, not when the timer reaches zero: a further
    // second passes before the window comes, and its buttons follow a few frames later.
    void missTheObjective() {
        state().ObjectiveTimer = 0;
        waitFor<lossContinueButton>();
    }

    // Counts paused voices too, so it can tell a silenced track from one that has ended, and one
    // copy of a track from two. Sounds are matched by address.
    int voicesOf(const Sound& sound) {
        return static_cast<int>(std::ranges::count(game().audio.voices(), &sound, &Voice::sound));
    }

    // Unlike voicesOf(), this needs a voice that is not paused, so it turns false in a pause that
    // merely holds the music.
    bool nightMusicHeard() {
        return std::ranges::any_of(game().audio.voices(),
                                   [this](const Voice& voice) { return voice.sound == state().BGM && !voice.paused; });
    }

    /// A sprite, a text by its start, or a group of them.
    struct Seen {
        // The sprite is kept by address and must outlive this. Its name serves describe() alone,
        // as shows() compares the address.
        Seen(const Sprite& sprite) : sprite(&sprite), name(sprite.name) {}
        Seen(const char* text) : name(text) {}
        // Lets a list such as the dial's two sprites stand as one entry beside single sprites in a
        // call of expectVeil().
        Seen(const std::vector<Seen>& group) : group(group) {}

        /// Whether any draw shows it, or for a group every part of it.
        bool allIn(std::span<const Draw> draws) const {
            if (!group.empty()) return std::ranges::all_of(group, [&](const Seen& each) { return each.allIn(draws); });
            return std::ranges::any_of(draws, [this](const Draw& draw) { return shows(draw); });
        }
        // Differs from allIn() for groups alone: one part found is enough. expectVeil() needs
        // both, as a group lies under the veil only if all its parts are there and not one of them
        // is above.
        bool anyIn(std::span<const Draw> draws) const {
            if (!group.empty()) return std::ranges::any_of(group, [&](const Seen& each) { return each.anyIn(draws); });
            return allIn(draws);
        }
        bool shows(const Draw& draw) const {
            if (const auto* each = std::get_if<SpriteDraw>(&draw)) return each->sprite == sprite;
            const auto* text = std::get_if<TextDraw>(&draw);
            // A sprite's entry never matches a text, even one that starts with the sprite's name.
            // Texts match by their start, so "SCORE: " finds "SCORE: 0 / 2000".
            return !sprite && text && text->text.starts_with(name);
        }

        const Sprite* sprite = nullptr;
        std::string_view name;
        std::vector<Seen> group;
    };
    using Seens = std::vector<Seen>;

    /// Where the veil lies in the last frame's drawing: there is one, drawn over all that it dims and under all that
    /// it leaves clear, and each of these is drawn.
    void expectVeil(const Seens& dimmed, const Seens& clear,
                    const std::source_location& call = std::source_location::current()) {
        SCOPED_TRACE(testing::Message() << "from line " << call.line());
        const std::span<const Draw> draws = session->app().draws();
        // Exactly one veil, or the split below has no meaning. This check also guarantees that the
        // search finds something, which keeps the subspan within the list.
        ASSERT_EQ(drawsOf(spr_mapFadeDark).size(), 1);
        const Seen veil{spr_mapFadeDark};
        // With the veil as draw 12, the first part holds draws 0 to 11 and the second starts at
        // 13, leaving the veil itself out of both.
        const auto under = draws.first(static_cast<std::size_t>(
            std::ranges::find_if(draws, [&](const Draw& draw) { return veil.shows(draw); }) - draws.begin()));
        const auto over = draws.subspan(under.size() + 1);
        for (const Seen& each : dimmed) {
            // Both halves matter: a sprite drawn twice, once on either side of the veil, fails
            // whether it was expected dimmed or clear.
            EXPECT_TRUE(each.allIn(under) && !each.anyIn(over)) << "dimmed: " << describe(each);
        }
        for (const Seen& each : clear) {
            EXPECT_TRUE(each.allIn(over) && !each.anyIn(under)) << "clear: " << describe(each);
        }
    }

    static std::string describe(const Seen& seen) {
        std::string names{seen.name};
        for (const Seen& each : seen.group) names += describe(each) + " ";
        return names;
    }

    // Holds after a finished night and after one given up. A value left over from the last battle,
    // such as a changed speed or a combo, would leak into the next.
    void expectReadyForTheNextNight() {
        const Globals& now = state();
        EXPECT_EQ(room(), "room_map");
        EXPECT_THAT((std::array{now.GameSpeed, now.GroundSpeed, now.DawnTimer, now.PreDawnTimerModifier}),
                    testing::ElementsAre(1, -1, 90, 0.03));
        EXPECT_FALSE(now.GameOver || now.GamePaused || now.ObjectiveBeaten || now.FallenMoonUsed);
        // One sum stands for two checks, as neither number goes below zero.
        EXPECT_EQ(now.Combos + now.ComboScore, 0);
        EXPECT_TRUE(now.ComboTypes.none());
        EXPECT_EQ(voicesOf(*now.BGM), 0);
    }
};

TEST_F(Outcome, ANightIsPlayedByTouchFromTheFirstStarToTheMap) {
    armEveryPower();
    beginNight();
    // Set after beginNight(), which would otherwise put back a goal of 1,000,000. This one is
    // within the bot's reach.
    state().ObjectiveScore = 2000;
    state().ObjectiveTimer = 60;
    ASSERT_TRUE(PlainBot(*session).playUntil([this] { return state().GameOver; }, seconds(600)));
    EXPECT_TRUE(state().ObjectiveBeaten);
    EXPECT_EQ(timesPlayed(snd_dawn), 1);
    tallyUp();

    // Copied after the tally, which adds the combo points, and before the map.
    const Count finalScore = state().Score;
    EXPECT_GT(state().Combos, 0);
    EXPECT_THAT(texts(), Contains("Final Score: " + std::to_string(finalScore)));
    tap<continueButton>();
    expectReadyForTheNextNight();
    EXPECT_EQ(saved("topplanetscore"), finalScore);
    // The moon was never called.
    EXPECT_EQ(state().Powerups, (PerPower<Count>{{1, 1, 1, 2}}));
    // The three powers that were charged are disarmed as well. The unused moon keeps both its
    // stock of 2 and its arming for another night.
    EXPECT_EQ(state().Armed, (PerPower<bool>{{false, false, false, true}}));
}

TEST_F(Outcome, TheTallyRevealsFourLinesAndOnlyThenLetsThePlayerGo) {
    beginBareNight();
    state().Score = 8200;
    state().Combos = 4;
    state().ComboScore = 600;
    // Three bits are set, so three types were made and the multiplier is 3. The 600 combo points
    // become 1800, and 8200 + 1800 gives the final 10000.
    state().ComboTypes = 0b10101;
    bringDawn();
    openTally();
    tap<continueButton>(); // Too early to go, or even to skip.

    // Starts at 2 to count the frames of the two taps just made, the one that opened the tally and
    // the early one.
    int frames = 2;
    for (const char* line :
         {"Total Combos: 4", "Combo Types Multiplier: 3x", "Total Combo Score: 1800", "Final Score: 10000"}) {
        frames += stepUntil([&] { return std::ranges::count(texts(), line) > 0; });
        // The count is reset as it is read, so each line is timed from the one before it. The
        // tolerance accepts 22 or 23 frames, as a gap of 22.5 cannot fall on a whole frame.
        EXPECT_NEAR(std::exchange(frames, 0), 22.5, 0.5) << line;
    }
    EXPECT_THAT(texts(), IsSupersetOf({"+5", "Double your final score?"}));
    tap<continueButton>();
    EXPECT_EQ(room(), "room_map");
}

TEST_F(Outcome, TheStardustBonusGrowsWithTheScoreAndASkipGrantsItOnce) {
    // The rows sit on and beside the steps of the bonus. A score of 4999 earns nothing and 5000
    // earns 1, and the single point from 34999 to 35000 lifts the bonus from 40 to 49.
    const std::pair<Count, Count> rows[] = {{4999, 0},   {5000, 1},   {10000, 5},  {15000, 10}, {20000, 20},
                                            {25000, 30}, {34999, 40}, {35000, 49}, {45000, 63}};
    for (const auto& [points, bonus] : rows) {
        SCOPED_TRACE(points);
        startAfresh();
        state().Stardust = 0;
        state().Score = points;
        bringDawn();
        openTally();
        // The skip works once the tally is under way, so the tap waits for its first flash.
        waitFor<scoreTallyFlash>();
        tap({20, 20});
        EXPECT_THAT(texts(), Contains("+" + std::to_string(bonus)));
        EXPECT_EQ(count<rainbowStarSmall>() > 0, bonus > 0);

        // A second tap while the stars are still about must neither grant the bonus again nor make
        // a second offer. The three seconds let the balance settle before it is compared.
        tap({20, 20});
        step(seconds(3));
        EXPECT_EQ(state().Stardust, bonus);
        EXPECT_EQ(count<doubleScoreBox>(), 1);
    }
}

TEST_F(Outcome, TheTallysFlashesAndStarsCelebrateOverItsBoxButUnderItsWordsAndItsButton) {
    startAfresh();
    // High enough to earn a bonus, so that the rainbow stars appear along with the flashes.
    state().Score = 40000;
    bringDawn();
    openTally();
    const std::array effects{&spr_scoreTallyFlash, &spr_scoreTallyRainbow, &spr_rainbowStar};
    // The sprites drawn after the first drawing of one, in the last frame.
    const auto spritesOver = [this](const Sprite& below) {
        std::vector<const Sprite*> order;
        for (const Draw& draw : session->app().draws()) {
            if (const auto* sprite = std::get_if<SpriteDraw>(&draw)) order.push_back(sprite->sprite);
        }
        const auto first = std::ranges::find(order, &below);
        EXPECT_NE(first, order.end()) << below.name << " is not drawn";
        // A missing sprite yields an empty list instead of stepping past the end. The round
        // brackets build a vector from a range; braces would make one that holds the two
        // iterators.
        return std::vector(first == order.end() ? first : first + 1, order.end());
    };
    std::size_t effectsSeen = 0;
    for (int frame = 0; frame < seconds(5); ++frame) {
        SCOPED_TRACE(frame);
        step();
        // The planet's name comes first of the tally's words.
        ASSERT_THAT(texts(), Contains(testing::StartsWith("Planet: ")));
        const std::vector<const Sprite*> overWords = spritesOverText("Planet: ");
        const std::vector<const Sprite*> overButton = spritesOver(spr_continueButton);
        const std::vector<const Sprite*> overBox = spritesOver(spr_gameOverBox);
        for (const Sprite* effect : effects) {
            EXPECT_THAT(overWords, testing::Not(Contains(effect))) << effect->name;
            EXPECT_THAT(overButton, testing::Not(Contains(effect))) << effect->name;
            // Equal counts mean that no drawing of the effect came before the box, where the box
            // would hide it.
            EXPECT_EQ(std::ranges::count(overBox, effect), std::ssize(drawsOf(*effect))) << effect->name;
            effectsSeen += drawsOf(*effect).size();
        }
    }
    // Without this the test would pass if no effect were ever drawn.
    EXPECT_GT(effectsSeen, 0);
}

TEST_F(Outcome, TheDoublingOfferReadsInEvenLinesInsideItsPanel) {
    beginBareNight();
    bringDawn();
    tallyUp();
    // One more frame, so that the new offer is in the draw list.
    step();
    // The sprite's area is relative to its origin, so it is moved to the box's place before the
    // text is compared with it.
    const Rect panel = the<doubleScoreBox>().sprite->area().moved(the<doubleScoreBox>().position);
    for (const Draw& draw : session->app().draws()) {
        const auto* text = std::get_if<TextDraw>(&draw);
        if (!text || text->text != "Double your final score?") continue;
        const TextLayout layout = layOutInRealFont(*text);
        ASSERT_EQ(layout.lines.size(), 2U);
        for (const TextLine& line : layout.lines) {
            EXPECT_NE(line.text.find(' '), std::string::npos) << "a word alone: " << line.text;
            EXPECT_TRUE(panel.contains({line.box.left, line.box.top}) &&
                        panel.contains({line.box.right, line.box.bottom}));
        }
    }
}

TEST_F(Outcome, DoublingCostsFiftyAndItsCelebrationEndsTheBattle) {
    armEveryPower();
    beginBareNight();
    // Calls the moon too, so that all four powers are charged at the end, unlike in the night that
    // the bot plays.
    tap<fallenMoonButton>();
    // One short of the price. The score of 3000 is too low for a stardust bonus, so the tally
    // leaves the balance at 49 and the first tap on the offer changes nothing.
    state().Stardust = 49;
    state().Score = 3000;
    bringDawn();
    tallyUp();
    tap<doubleScoreBox>();
    EXPECT_EQ(state().Score, 3000);

    tap<lossGetMoreStardustButton>();
    waitFor<miniStoreCancelButton>();
    // The tally's own button is switched off while the store is open, so a tap meant for the store
    // cannot leave for the map. Closing the store switches it on again.
    EXPECT_FALSE(the<continueButton>().Active);
    state().Stardust = 50;
    tap<miniStoreCancelButton>();
    EXPECT_TRUE(the<continueButton>().Active);

    tap<doubleScoreBox>();
    EXPECT_EQ(room(), "room_double");
    EXPECT_THAT(texts(), Contains("6000"));
    EXPECT_EQ(waitFor<fireworkExplosion>(), 1);
    tap<scoreDoubled>();
    expectReadyForTheNextNight();
    EXPECT_EQ(state().Powerups, (PerPower<Count>{{1, 1, 1, 1}}));
    EXPECT_EQ(saved("topplanetscore"), 6000);

    // The sector's score arrives some time after the planet's, so it is waited for. The price has
    // emptied the balance: 50 - 50 = 0.
    stepUntil([this] { return saved("sectorscore") == 6000; });
    EXPECT_EQ(saved("stardust"), 0);
}

/// The mean colour of a patch of a baked picture's first frame, in its logical pixels.
std::array<double, 3> paintOf(const Sprite& sprite, const Rect& patch) {
    // The file holds zoom pixels for each logical one. At zoom 2, a patch from 12 to 20 covers
    // columns 24 to 39, as the right and bottom edges are left out.
    const auto zoom = static_cast<double>(sprite.baking.zoom);
    SDL_Surface* loaded = IMG_Load((assetFolder() / fileOf(sprite, 0, 0)).c_str());
    if (!loaded) throw std::runtime_error(std::string(sprite.name));
    // Whatever the file's format, this puts the bytes in the order red, green, blue, alpha, which
    // the loop below relies on. The loaded surface is then no longer needed and is freed.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::array<double, 3> sum{};
    int count = 0;
    for (auto y = static_cast<int>(patch.top * zoom); y < static_cast<int>(patch.bottom * zoom); ++y) {
        for (auto x = static_cast<int>(patch.left * zoom); x < static_cast<int>(patch.right * zoom); ++x) {
            // Rows are stepped by pitch, which may include padding, and not by width times 4.
            const Uint8* pixel = static_cast<Uint8*>(picture->pixels) + y * picture->pitch + x * 4;
            for (int channel = 0; channel < 3; ++channel) sum.at(channel) += pixel[channel];
            ++count;
        }
    }
    SDL_FreeSurface(picture);
    // The patch must cover at least one pixel, or this divides by zero.
    for (double& channel : sum) channel /= count;
    return sum;
}

TEST(TallyArt, OnlyTheButtonThatLeadsOnIsOrange) {
    // Judged by red against blue alone, with a margin so that a greyish paint counts as neither.
    const auto orange = [](const std::array<double, 3>& paint) { return paint[0] > paint[2] + 60; };
    const auto blue = [](const std::array<double, 3>& paint) { return paint[2] > paint[0] + 20; };
    // Beside each button's lettering.
    EXPECT_TRUE(orange(paintOf(spr_continueButton, {12, 30, 20, 40})));
    EXPECT_TRUE(blue(paintOf(spr_doubleScoreBoxReady, {24, 200, 32, 210})));
    EXPECT_TRUE(blue(paintOf(spr_compactGetMoreStardust, {8, 24, 14, 34})));
}

TEST_F(Outcome, TheDayMusicIsHeardAfterEveryNightAndStopsOnTheMap) {
    // Three nights in one running game, so that music left over from an earlier night would show
    // as a second voice or as silence.
    for (int night = 0; night < 3; ++night) {
        beginBareNight();
        EXPECT_TRUE(nightMusicHeard());
        bringDawn();
        EXPECT_FALSE(nightMusicHeard());
        tallyUp();
        EXPECT_EQ(voicesOf(snd_BGMday), 1);
        EXPECT_NEAR(game().audio.gain(snd_BGMday), 0.5, 1e-9);
        tap<continueButton>();
        // The music is given a second to end after the room changes.
        step(seconds(1));
        EXPECT_EQ(voicesOf(snd_BGMday), 0);
    }
}

TEST_F(Outcome, APauseHoldsEverythingStillAndTheNightGoesOnAsIfThereHadBeenNone) {
    const auto scene = [this] {
        // The two clocks go first, then a row for each sprite, text and fan. Rows shorter than
        // five are filled up with zeros, and the factor 1.0 makes doubles of integers, which
        // braces would refuse to convert.
        std::vector<std::array<double, 5>> seen{{state().DawnTimer, 1.0 * state().ObjectiveTimer}};
        for (const Draw& draw : session->app().draws()) {
            if (const auto* each = std::get_if<SpriteDraw>(&draw)) {
                const Placement& at = each->placement;
                seen.push_back({at.position.x, at.position.y, at.angle, 1.0 * each->frame, each->alpha});
            } else if (const auto* text = std::get_if<TextDraw>(&draw)) {
                seen.push_back({text->at.x, text->at.y, text->style.alpha, 1.0 * text->style.colour});
            } else if (const auto* fan = std::get_if<FanDraw>(&draw)) {
                seen.push_back({fan->vertices.back().at.x, fan->vertices.back().at.y});
            }
        }
        return seen;
    };
    const auto play = [&](bool pausing) {
        // Both runs start from the same new game and make the same moves, so the pauses are the
        // one difference between them.
        launchVeteran();
        armEveryPower();
        beginNight();
        state().ObjectiveScore = 2000;
        PlainBot bot(*session);
        for (int move = 0; move < 150; ++move) {
            // Falls on moves 0, 35, 70, 105 and 140, so the power's recharging is also interrupted
            // by pauses.
            if (move % 35 == 0) tap<allColorPowerButton>();
            if (move == 60) tap<fallenMoonButton>();
            bot.act();
            if (pausing) {
                // The press that pauses and the press that resumes must together advance the night
                // exactly as far as the single step() of the unbroken run. The seven frames
                // between them must change nothing on screen.
                back();
                const auto frozen = scene();
                step(7);
                EXPECT_TRUE(scene() == frozen) << "move " << move;
                back();
            } else {
                step();
            }
        }
        return scene();
    };
    const auto unbroken = play(false);
    // Compared without tolerance: one lost or extra frame, or one extra random draw, would shift
    // some position by the end.
    EXPECT_TRUE(play(true) == unbroken);
}

TEST_F(Outcome, ATapPausesWithTheMenuAndTheBackKeyWithOnlyTheQuitButton) {
    beginNight();
    tap<pause>();
    EXPECT_TRUE(state().GamePaused && !nightMusicHeard());
    EXPECT_EQ(count<soundButton>() + count<quitButton>(), 2);
    // The star is under the pause and must not take the tap.
    tap<star>();
    EXPECT_TRUE(the<star>().untapped());
    back();
    EXPECT_TRUE(!state().GamePaused && nightMusicHeard());
    EXPECT_EQ(count<pauseMenuBox>() + count<soundButton>() + count<quitButton>(), 0);

    back();
    // The back key's pause lets the music play on, whereas the dial's pause silences it.
    EXPECT_TRUE(state().GamePaused && nightMusicHeard());
    EXPECT_EQ(count<pauseMenuBox>(), 0);
    tap({144, 350});
    EXPECT_THAT(texts(), Contains("Do you really want to quit?"));
    back();
    tap<pause>();
    tap<cancelInGame>();
    // Cancelling the question leaves the night paused, with the full menu shown even though the
    // back key began this pause.
    EXPECT_TRUE(state().GamePaused);
    EXPECT_EQ(count<pauseMenuBox>(), 1);
    tap<pause>();
    EXPECT_FALSE(state().GamePaused);

    // After dawn neither way of pausing works any more, so the ending cannot be held up.
    bringDawn();
    back();
    tap<pause>();
    EXPECT_FALSE(state().GamePaused);
}

TEST_F(Outcome, SoundSwitchedOnInThePauseMenuBringsTheNightsOwnMusic) {
    launchVeteran({{"soundon", 0}});
    beginNight();
    tap<pause>();
    tap<soundButton>();
    EXPECT_EQ(voicesOf(snd_BGMMenu), 0);
    // Voices are counted here because the night is still paused. The music must already exist,
    // once, though it need not be heard until the night resumes.
    ASSERT_EQ(voicesOf(*state().BGM), 1);
    tap<pause>();
    EXPECT_TRUE(nightMusicHeard());

    // Off and on again, the same music goes on.
    tap<pause>();
    tap<soundButton>();
    tap<soundButton>();
    tap<pause>();
    // Switching off and on must not start a second copy over the first.
    EXPECT_EQ(voicesOf(*state().BGM), 1);
    EXPECT_EQ(voicesOf(snd_BGMMenu), 0);
    EXPECT_TRUE(nightMusicHeard());
}

TEST_F(Outcome, ThePauseAndItsQuestionDimTheNightButNotTheDialThatResumesIt) {
    beginNight();
    putStar({300, 150});
    // Passed as a group, so the frame and the button within it must both lie above the veil.
    const Seens dial{spr_timerControlFrame, spr_pause};
    tap<pause>();
    expectVeil({spr_starR}, {spr_pauseMenuBox, dial});
    tap<quitButton>();
    expectVeil({spr_starR}, {spr_smallBox, dial});
    tap<cancelInGame>();
    expectVeil({spr_starR}, {spr_pauseMenuBox, dial});
    tap<pause>();
    EXPECT_TRUE(drawsOf(spr_mapFadeDark).empty());

    back();
    expectVeil({spr_starR}, {spr_quitButton, dial});
    back();
    EXPECT_TRUE(drawsOf(spr_mapFadeDark).empty());
}

TEST_F(Outcome, EveryBoxOverTheNightDimsItAllButWhatStaysLiveBesideIt) {
    // Under the 15 that another minute costs, so the failure window also offers more stardust.
    state().Stardust = 10;
    beginNight();
    putStar({300, 150});
    const Seens night{spr_starR, spr_hills};
    const Seens hud{spr_timerControlFrame, spr_pause, "SCORE: ", "Time Left: "};
    missTheObjective();
    // In a failure the dial is dimmed with the rest of the night, because it cannot resume this
    // pause.
    expectVeil({night, hud}, {spr_failureBox, spr_failurePortrait, spr_getMoreStardust});
    tap<lossGetMoreStardustButton>();
    expectVeil({night, hud}, {spr_miniStoreWindow});
    waitFor<miniStoreCancelButton>();
    expectVeil({night, hud}, {spr_miniStoreWindow, spr_storePackButton, spr_closeButton});
    // Enough to go on, and set before the store closes, so the failure window comes back with a
    // balance that can pay.
    state().Stardust = 20;
    tap<miniStoreCancelButton>();
    waitFor<lossContinueButton>();
    expectVeil({night, hud}, {spr_failureBox});
    tap<lossContinueButton>();
    EXPECT_TRUE(drawsOf(spr_mapFadeDark).empty());

    // By day. The offer beside the tally stays live under the mini store, and so does the balance that it spends.
    const Seens offer{spr_doubleScoreBox, spr_compactGetMoreStardust, spr_stardustImage};
    state().Stardust = 10;
    bringDawn();
    waitFor<preGameOverBox>();
    step(); // Made in a drawing, it is first drawn in the next.
    expectVeil({spr_hills}, {spr_smallBox, spr_okButton});
    tallyUp();
    expectVeil({spr_hills}, {spr_gameOverBox, spr_continueButton, offer});
    tap<lossGetMoreStardustButton>();
    waitFor<miniStoreCancelButton>();
    expectVeil({spr_hills, spr_gameOverBox, spr_continueButton}, {spr_miniStoreWindow, spr_closeButton, offer});
    // Made directly, without a purchase. It dims the store as well, but leaves the offer and the
    // balance clear.
    game().create<purchaseAnimation>(screenCentre, packs[1]);
    step();
    expectVeil({spr_hills, spr_gameOverBox, spr_miniStoreWindow, spr_closeButton}, {spr_purchaseAnimation, offer});
    tap({400, 240});
    tap<miniStoreCancelButton>();
    expectVeil({spr_hills}, {spr_gameOverBox, spr_continueButton, offer});
}

TEST_F(Outcome, GivingUpLosesTheScoreAndChargesNoPowerNotEvenAFallenMoon) {
    for (const bool failed : {false, true}) {
        SCOPED_TRACE(failed ? "from the failure window" : "from the pause menu");
        launchVeteran();
        armEveryPower();
        beginNight();
        tap<fallenMoonButton>();
        // Time enough for the moon to land and pay its 5000, so there is a score to lose and a
        // power that has plainly been used.
        step(seconds(21));
        ASSERT_GE(state().Score, 5000);

        if (failed) {
            missTheObjective();
        } else {
            tap<pause>();
            tap<quitButton>();
        }
        tap<reallyQuitButton>();
        expectReadyForTheNextNight();
        // Saved scores can arrive late, so a few seconds pass before they are checked to be zero.
        step(seconds(3));
        EXPECT_EQ(state().Score + state().SectorScore + state().TopPlanetScore, 0);
        EXPECT_FALSE(state().anyArmed());
        EXPECT_EQ(state().Powerups, (PerPower<Count>{{2, 2, 2, 2}}));
    }
}

TEST_F(Outcome, TheObjectiveFailsASecondAfterZeroAndFifteenStardustBuyAnotherMinute) {
    beginBareNight();
    state().ObjectiveTimer = 60;
    state().Stardust = 15;
    // Sixty seconds bring the timer to zero, and the failure comes one second after that.
    EXPECT_EQ(waitFor<failureBox>(), seconds(61));
    EXPECT_EQ(timesPlayed(snd_missionWarning1), 10);
    EXPECT_EQ(waitFor<lossContinueButton>(), 3);
    EXPECT_EQ(count<lossGetMoreStardustButton>(), 0);
    // The back key can neither close the failure window nor resume the night behind it.
    back();
    step(seconds(5));
    EXPECT_TRUE(state().GamePaused && !nightMusicHeard());
    EXPECT_EQ(count<failureBox>(), 1);

    tap<lossContinueButton>();
    EXPECT_TRUE(!state().GamePaused && nightMusicHeard() && the<pause>().Active);
    EXPECT_EQ(saved("stardust"), 0);
    EXPECT_EQ(count<reallyQuitButton>() + count<failurePortrait>(), 0);
    // The purchase sets the timer to a full minute again, so the second failure takes as long as
    // the first.
    EXPECT_EQ(waitFor<failureBox>(), seconds(61));
    EXPECT_EQ(timesPlayed(snd_missionWarning1), 0);
}

TEST_F(Outcome, APlayerShortOfStardustCanVisitTheShopAndComeBackToTheFailure) {
    beginBareNight();
    state().Stardust = 14;
    missTheObjective();
    tap<lossContinueButton>();
    // A refused purchase shows in the button's picture and costs nothing.
    EXPECT_EQ(the<lossContinueButton>().frame, 1);
    EXPECT_EQ(state().Stardust, 14);

    tap<lossGetMoreStardustButton>();
    waitFor<miniStoreCancelButton>();
    // The store takes the place of the failure window, which is made anew when the store closes.
    // The night stays paused throughout.
    EXPECT_EQ(count<failureBox>(), 0);
    state().Stardust = 20;
    tap<miniStoreCancelButton>();
    waitFor<lossContinueButton>();
    EXPECT_TRUE(state().GamePaused);
    tap<lossContinueButton>();
    // 20 - 15 = 5.
    EXPECT_EQ(state().Stardust, 5);
    EXPECT_FALSE(state().GamePaused);
}

TEST_F(Outcome, ReachingTheObjectiveInItsLastSecondSavesTheNight) {
    beginBareNight();
    state().ObjectiveScore = 2000;
    state().ObjectiveTimer = 1;
    // One second takes the timer to zero and the next would end in failure. This stops a frame
    // short of it, with "0" on show and the night still to be saved.
    step(seconds(2) - 1);
    EXPECT_THAT(texts(), IsSupersetOf({"SCORE: 0 / 2000", "Time Left: ", "0"}));
    state().Score = 2000;
    waitFor<bigCheckMark>();
    step(seconds(3));
    EXPECT_THAT(texts(), testing::ElementsAre("SCORE: 2000"));
    EXPECT_EQ(count<successFlash>() + count<bigCheckMark>() + count<objectiveScoreBar>(), 0);
}

TEST_F(Outcome, NoFailureComesOnceDawnHasBroken) {
    beginBareNight();
    state().ObjectiveTimer = 0;
    // Five frames before the failure is due, so dawn overtakes one that is already counting down.
    step(seconds(1) - 5);
    bringDawn();
    waitFor<preGameOverBox>();
    EXPECT_EQ(count<failureBox>(), 0);
    EXPECT_FALSE(state().GamePaused);
}

TEST_F(Outcome, DawnWaitsUntilAPauseOrAFailureIsOver) {
    for (const bool failing : {false, true}) {
        // Just the price of going on, which the failing round pays to get out of its pause.
        launchVeteran({{"stardust", 15}});
        beginNight();
        state().DawnTimer = 1; // It runs out in the very frame of the objective's first tick.
        if (failing) state().ObjectiveTimer = 0;
        step(seconds(1) - 1);
        // This press supplies the last frame of the second, in which the dawn timer runs out and,
        // in the second round, the objective fails.
        back();
        step(seconds(2));
        // The timer has run out but dawn has not come: the pause holds it back until the tap or
        // key press below, which releases it at once.
        ASSERT_TRUE(state().GamePaused && atMost(state().DawnTimer, 0));
        EXPECT_FALSE(state().GameOver);

        if (failing) tap<lossContinueButton>();
        else back();
        EXPECT_TRUE(state().GameOver);
    }
}

} // namespace
} // namespace game
