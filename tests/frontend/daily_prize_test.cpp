/*
 * Plays the daily prize through the real menu: claiming, the two boxes, the burst of stars, the
 * countdown and the reminders. A test launches a saved profile, opens the box with a tap on
 * dailyPrize, and taps dailyPrizeBox once to turn from the reward to tomorrow's prize and once
 * more to close it. It then reads the drawn texts, the saved profile and the device's pending
 * notifications. Time moves in two ways: step() plays frames, while skipTime() moves only the
 * clock, so a step() or restart() has to follow before the game reacts.
 */
#include "frontend/daily_prize.h"

#include "frontend/front_end_test.h"
#include "frontend/menu.h"
#include "frontend/store/tabs.h"
#include "ui/marks.h"

namespace game {
namespace {

using testing::ElementsAre;
using DailyPrize = FrontEndTest;

// Seven days for six prizes, so that the last row shows the first prize coming round again. The
// profile starts without stardust: 20 on the first day, 20 + 40 = 60 on the second, and 60 + 20 =
// 80 when the cycle restarts.
TEST_F(DailyPrize, SixDaysGiveTheSixPrizesAndTheCycleStartsOver) {
    struct Day {
        // The profile key that the prize adds to, and in total the value saved there after the
        // claim. A repeated key carries its earlier sum.
        const char* key;
        double total;
        // The exact texts of today's amount and tomorrow's. The spaces count, because shows() and
        // boxOf() compare whole strings: "20" is a reward, "20 " an announcement.
        const char* count;
        const char* tomorrow;
    };
    launchVeteran();
    for (const Day& day : {Day{"stardust", 20, "20", "40 "},
                           {"stardust", 60, "40", " 1 "},
                           {"allcolorpowerups", 1, " 1", " 1 "},
                           {"bonusstarpowerups", 1, " 1", " 1 "},
                           {"extrastarspowerups", 1, " 1", " 1 "},
                           {"fallenmoonpowerups", 1, " 1", "20 "},
                           {"stardust", 80, "20", "40 "}}) {
        SCOPED_TRACE(day.key);
        ASSERT_TRUE(shows("READY!"));
        follow<dailyPrize>();
        // boxOf() throws when a text is not drawn, so this line also proves that the heading and
        // the amount are both on the screen.
        EXPECT_FALSE(boxOf("Here is your reward:").overlaps(boxOf(day.count)));
        tap<dailyPrizeBox>();
        EXPECT_TRUE(shows("20:00:00"));
        EXPECT_TRUE(shows(day.tomorrow));

        restart(); // With the come-back box still open.
        EXPECT_EQ(saved(day.key), day.total);
        follow<dailyPrize>();
        // The prize has just been claimed, so a tap on the button must open no box until the wait
        // is over.
        EXPECT_EQ(count<dailyPrizeBox>(), 0);
        // A whole day is longer than the wait of 20 hours, so the next turn of the loop finds the
        // prize ready.
        session->skipTime(days(1));
        step();
    }
    // After seven claims each power has come once. A power given twice, or under the wrong index,
    // would show here.
    EXPECT_THAT(state().Powerups, ElementsAre(1, 1, 1, 1));
}

TEST_F(DailyPrize, AnUnclaimedFirstPrizeCountsDownFromTheFirstVisit) {
    launchVeteran();
    EXPECT_TRUE(shows("READY!"));
    follow<optionsButton, backButton>();
    EXPECT_TRUE(shows("19:59:59"));
    // 20 hours are 72000 seconds. Skipping 71994 of them from just under 72000 leaves between five
    // and six, which reads 00:00:05.
    session->skipTime(71994);
    step();
    EXPECT_TRUE(shows("00:00:05"));
    // These six seconds are played frame by frame, so the label has to turn to READY! while the
    // menu stands open, without a new visit.
    step(seconds(6));
    EXPECT_TRUE(shows("READY!"));
}

TEST_F(DailyPrize, TheMenuIsLockedUntilBothBoxesAreClosed) {
    launchVeteran();
    follow<dailyPrize>();
    // The first turn has the reward on the screen, the second tomorrow's prize. Both must hold
    // back all the menu's buttons, the prize button included.
    for (int box = 0; box < 2; ++box) {
        follow<playButton, collectionButton, storeButton, leaderboardButton, optionsButton, dailyPrize>();
        ASSERT_EQ(room(), "room_menu");
        EXPECT_EQ(dialogText(), "");
        EXPECT_EQ(count<dailyPrizeBox>(), 1);
        EXPECT_EQ(count<mapFadeDark>(), 1);
        // The box's edge lies over the play button.
        tap(Vec2{560, 170});
        step();
    }
    EXPECT_EQ(count<mapFadeDark>(), 0);
    EXPECT_EQ(timesPlayed(snd_getItem), 1);
    EXPECT_EQ(room(), "room_menu");
    tap(Vec2{560, 170});
    EXPECT_EQ(room(), "room_map");
}

// Six prizes with two faces each make twelve boxes. A line passes when it needs no second row in
// the real font and both corners of its box lie within the panel.
TEST_F(DailyPrize, EveryLineOfBothBoxesStandsWholeInsideThePanel) {
    for (int number = 0; number < 6; ++number) {
        SCOPED_TRACE(number);
        launchVeteran({{"dailyprizenumber", number}});
        tap<dailyPrize>();
        for (int face = 0; face < 2; ++face) { // the reward, then tomorrow's
            step(2);
            const Rect panel = the<dailyPrizeBox>().sprite->area().moved(the<dailyPrizeBox>().position);
            int lines = 0;
            for (const Draw& draw : session->app().draws()) {
                const auto* text = std::get_if<TextDraw>(&draw);
                // Only texts with a wrap width are measured here; the rest of the menu's and the
                // box's texts are passed over.
                if (!text || text->style.wrapWidth == 0) continue;
                const TextLayout layout = layOutInRealFont(*text);
                EXPECT_EQ(layout.lines.size(), 1U) << text->text;
                EXPECT_TRUE(panel.contains({layout.box.left, layout.box.top}) &&
                            panel.contains({layout.box.right, layout.box.bottom}))
                    << text->text;
                ++lines;
            }
            // Without this count the test would pass on a frame that draws no such line at all.
            EXPECT_EQ(lines, 2);
            tap<dailyPrizeBox>();
        }
    }
}

// Prizes 0 and 1 are stardust, so the powers are prizes 2 to 5, and prize - 2 is both the
// picture's frame and the index into allPowers. To see power 2 as tomorrow's prize the profile
// starts at number 1 and the box is tapped once.
TEST_F(DailyPrize, APowerIsShownAtLeastAsLargeAsInTheStoreAndClearOfTheWords) {
    for (const int prize : {2, 3, 4, 5}) {
        for (const bool tomorrows : {false, true}) {
            SCOPED_TRACE(testing::Message() << prize << (tomorrows ? " tomorrow" : " today"));
            launchVeteran({{"dailyprizenumber", tomorrows ? prize - 1 : prize}});
            tap<dailyPrize>();
            if (tomorrows) tap<dailyPrizeBox>();
            step(2);
            const Rect panel = the<dailyPrizeBox>().sprite->area().moved(the<dailyPrizeBox>().position);
            std::vector<Rect> words;
            std::optional<Rect> picture;
            for (const Draw& draw : session->app().draws()) {
                if (const auto* text = std::get_if<TextDraw>(&draw)) words.push_back(layOutInRealFont(*text).box);
                const auto* sprite = std::get_if<SpriteDraw>(&draw);
                if (!sprite || sprite->sprite != &spr_powerupSmall) continue;
                EXPECT_EQ(sprite->frame, prize - 2);
                const Vec2 scale = sprite->placement.scale;
                const Rect area = sprite->sprite->area();
                // The sprite's area is relative to its origin, so it is scaled first and moved
                // afterwards. Moving first would scale the position as well.
                picture =
                    Rect{area.left * scale.x, area.top * scale.y, area.right * scale.x, area.bottom * scale.y}.moved(
                        sprite->placement.position);
            }
            ASSERT_TRUE(picture);
            const Sprite& inTheStore = infoOf(allPowers.at(prize - 2)).icon;
            EXPECT_GE(picture->height(), inTheStore.height);
            EXPECT_GE(picture->width(), inTheStore.width);
            EXPECT_TRUE(panel.contains({picture->left, picture->top}) &&
                        panel.contains({picture->right, picture->bottom}));
            for (const Rect& each : words) EXPECT_FALSE(each.overlaps(*picture));
        }
    }
}

TEST_F(DailyPrize, TheBurstFlaresFromBehindTheBoxAndLeavesItsWordsClear) {
    launchVeteran();
    tap<dailyPrize>();
    // The burst is complete at 16 stars. Each is drawn twice, so all 32 draws must come before the
    // first draw of the box, and none after it.
    stepUntil([&] { return count<rainbowStar>() == 16; });
    step();
    expectDrawnBehind(spr_rainbowStar, spr_dailyPrizeBox, 16 * 2); // each with its bright pass
}

TEST_F(DailyPrize, TheBurstThrowsAStarAFrameAndEachSlowsSinksAndFades) {
    launchVeteran();
    tap<dailyPrize>();
    EXPECT_EQ(waitFor<rainbowStar>(), 1);
    // The handle follows this one star among the 16, and get() gives null once the star is gone. A
    // plain reference could not be asked that.
    const Handle firstStar(the<rainbowStar>());
    // One star is there already, so 15 more in 15 frames means one a frame.
    EXPECT_EQ(stepUntil([&] { return count<rainbowStar>() == 16; }), 15);

    step(9);
    EXPECT_NEAR(firstStar.get()->position.x, 510, 1e-6);
    EXPECT_NEAR(firstStar.get()->position.y, 210 - 180, 1e-6);
    step(10);
    // Heights grow downwards: from 30 to 80 in ten frames the star has sunk by 50. It is half
    // faded here and vanishes ten frames later.
    EXPECT_NEAR(firstStar.get()->position.y, 80, 1e-6);
    EXPECT_NEAR(firstStar.get()->alpha, 0.5, 1e-6);
    EXPECT_EQ(count<rainbowStar>(), 16);
    EXPECT_EQ(stepUntil([&] { return !firstStar.get(); }), 10);
}

class Reminders : public FrontEndTest {
protected:
    /// Each pending reminder's id, and the whole hours until it is due.
    std::map<std::string, long> due() {
        std::map<std::string, long> found;
        for (const Notification& each : device().pendingNotifications()) {
            // Rounding absorbs the few frames that a test plays before it looks: 19.99 hours count
            // as 20.
            found[each.id] = std::lround((each.time - game().now()) / hours(1));
        }
        return found;
    }
    using Due = std::map<std::string, long>;
};

TEST_F(Reminders, TheMenuPutsOffTheComeBackRemindersAndAClaimTheDailyPrizeOne) {
    launchVeteran();
    EXPECT_EQ(due(), (Due{{"daily_prize", 20}, {"play_again", 48}, {"play_again2", 168}}));

    // The reminder set at the first visit would ring three hours before the next prize is ready.
    session->skipTime(hours(3));
    // The claim comes three hours after the first visit, so the old reminder has 17 hours left.
    // Reading 20 afterwards proves that the claim moved it.
    follow<dailyPrize, dailyPrizeBox>();
    restart();
    EXPECT_EQ(due(), (Due{{"daily_prize", 20}, {"play_again", 48}, {"play_again2", 168}}));

    // A later visit leaves it where the claim put it.
    session->skipTime(hours(5));
    restart();
    // Five of the 20 hours have passed, so 15 remain, while the visit has set the two come-back
    // reminders to their full 48 and 168 hours again.
    EXPECT_EQ(due(), (Due{{"daily_prize", 15}, {"play_again", 48}, {"play_again2", 168}}));

    // Once it has been delivered, a claim schedules the next.
    session->skipTime(hours(16));
    step();
    follow<dailyPrize, dailyPrizeBox>();
    // There was no new visit here, so the come-back reminders have simply run down by 16 hours: 48
    // to 32 and 168 to 152.
    EXPECT_EQ(due(), (Due{{"daily_prize", 20}, {"play_again", 32}, {"play_again2", 152}}));

    launchVeteran({}, {.platform = PlatformType::other});
    follow<dailyPrize, dailyPrizeBox>();
    EXPECT_EQ(due(), Due{});
}

TEST_F(Reminders, AClaimMadeWhileTheClockRanAheadWaitsNoLongerThanADayOnceItIsSetRight) {
    // The clock runs years ahead, a prize is claimed, then the clock is set right: at the next start, or while the
    // menu stands.
    constexpr double yearsAhead = days(6 * 365);
    for (const bool restarting : {true, false}) {
        SCOPED_TRACE(restarting ? "restarted" : "on the menu");
        launchVeteran();
        session->skipTime(yearsAhead);
        step();
        // The second tap on the box closes tomorrow's face, so the menu stands free when the clock
        // jumps back.
        follow<dailyPrize, dailyPrizeBox, dailyPrizeBox>();
        session->skipTime(-yearsAhead);
        if (restarting) restart();
        else step();

        const std::vector<std::string> shown = texts();
        // Finds a time by its two colons, counted from the end, so that an overlong one is found
        // too. A wait of six years would read something like 52560:00:00, and the check on the
        // size below would then report it.
        const auto countdown = std::ranges::find_if(shown, [](const std::string& text) {
            return text.size() >= 8 && text[text.size() - 3] == ':' && text[text.size() - 6] == ':';
        });
        ASSERT_NE(countdown, shown.end());
        // Comparing the strings orders the times only while both have eight characters, so the
        // size is tested first.
        EXPECT_TRUE(countdown->size() == 8 && *countdown <= "20:00:00") << *countdown;
        EXPECT_LE(due().at("daily_prize"), 20);
        EXPECT_LE(saved("lastdailyprizedate"), game().now()); // so that a later start waits no longer

        session->skipTime(hours(20));
        step();
        ASSERT_TRUE(shows("READY!"));
        follow<dailyPrize>();
        tap<dailyPrizeBox>();
        EXPECT_TRUE(shows("20:00:00"));
        EXPECT_EQ(due().at("daily_prize"), 20);
    }
}

// Nothing is claimed here, unlike in the test before. Left alone, the reminder set in the future
// would be due in 6 * 365 days and 20 hours after the clock went back.
TEST_F(Reminders, AReminderSetWhileTheClockRanAheadIsBroughtBackWithIt) {
    launchVeteran();
    session->skipTime(days(6 * 365));
    restart();
    EXPECT_EQ(due().at("daily_prize"), 20);
    session->skipTime(-days(6 * 365));
    restart();
    EXPECT_EQ(due().at("daily_prize"), 20);
}

} // namespace
} // namespace game
