/*
 * Checks where the main menu's buttons lead, how its music carries on between screens, and what
 * the options and the brightness choice show and save. A test puts the player at a tutorial step
 * or launches a chosen profile, taps controls, and reads the room, the button frames, the sounds
 * and the saved values. The Options tests use the same fixture as the Menu tests, because both
 * need to look at the one voice of the menu music.
 */
#include "frontend/menu.h"

#include "campaign/map_controls.h"
#include "frontend/front_end_test.h"
#include "frontend/options.h"
#include "frontend/store/tabs.h"
#include "support/camera.h"
#include "ui/controls.h"

namespace game {
namespace {

class Menu : public FrontEndTest {
protected:
    // Brings the menu up anew at a step of the tutorial. The step is set before the room opens, so
    // that the new buttons see it, and the sounds made so far are thrown away, so that
    // timesPlayed() counts only what the test does next.
    void openAtStep(int tutorialStep) {
        state().TutorialStep = tutorialStep;
        open(room_menu);
        session->takeSounds();
    }

    /// The one copy of the menu music. Throws unless there is exactly one.
    Voice music() {
        const auto voices = game().audio.voices();
        // Two copies playing at once would be as wrong as none, and the test ends with an
        // exception in either case instead of looking at an arbitrary copy.
        if (std::ranges::count(voices, &snd_BGMMenu, &Voice::sound) != 1) throw std::runtime_error("not one music");
        return *std::ranges::find(voices, &snd_BGMMenu, &Voice::sound);
    }
};

using Options = Menu;

// Several tutorial steps that share one destination. The destination room_menu means that the tap
// leads nowhere, because the button is greyed.
struct Route {
    std::vector<int> steps;
    std::string_view room;
};

TEST_F(Menu, PlayLeadsToWhereThePlayerHasGotTo) {
    launchVeteran();
    // The greyed steps are single ones between open neighbours: 1508 and 1510 lead to the map,
    // 1509 does not. At 1301 it is the collection button that leads on, as the next test shows.
    for (const auto& [steps, target] :
         {Route{{101, 199}, "room_tutorialBlack"}, Route{{201, 900}, "room_tutorial"},
          Route{{200, 901, 1302, 1508, 1510, 1514, 10000}, "room_map"}, Route{{1301, 1509, 1513}, "room_menu"}}) {
        for (const int at : steps) {
            SCOPED_TRACE(at);
            const bool greyed = target == "room_menu";
            // A value that play does not start from, so that the check below can tell a speed
            // reset to 0 from one left alone. Only the way into room_tutorial resets it.
            state().GroundSpeed = -1;
            openAtStep(at);
            EXPECT_EQ(the<playButton>().frame, greyed ? 1 : 0);
            tap<playButton>();
            EXPECT_EQ(room(), target);
            // A greyed button makes no click either.
            EXPECT_EQ(timesPlayed(snd_buttonClick), greyed ? 0 : 1);
            EXPECT_EQ(state().GroundSpeed, target == "room_tutorial" ? 0 : -1);
        }
    }
}

TEST_F(Menu, TheCollectionOpensOnlyFromItsLessonOn) {
    launchVeteran();
    // One step before the lesson the button is greyed, at 1301 it leads into the lesson, and from
    // 1302 on into the collection itself.
    for (const auto& [at, target] :
         {std::pair{1300, "room_menu"}, {1301, "room_tutorialBlack"}, {1302, "room_collection"}}) {
        openAtStep(at);
        EXPECT_EQ(the<collectionButton>().frame, at == 1300 ? 1 : 0);
        tap<collectionButton>();
        EXPECT_EQ(room(), target);
    }
}

TEST_F(Menu, EveryVisitPostsTheRankAndTheLeaderboardButtonSignsIn) {
    for (const auto& [platform, board] : {std::pair{PlatformType::android, "cometide.android.highest_rank"},
                                          {PlatformType::ios, "cometide.ios.highest_rank"}}) {
        launchVeteran({{"rank", 7}}, {.platform = platform});
        follow<optionsButton, backButton>();
        // One post comes from the launch and one from the return out of the options. Neither signs
        // the player in; only the leaderboard button does that.
        ASSERT_EQ(device().posts.size(), 2u);
        EXPECT_EQ(device().posts[1].leaderboard, board);
        EXPECT_FALSE(device().signedIn());

        restart();
        tap<leaderboardButton>();
        EXPECT_TRUE(device().signedIn());
        EXPECT_THAT(dialogText(), testing::HasSubstr("Highest rank: 7"));
    }

    launchVeteran({}, {.platform = PlatformType::other});
    tap<leaderboardButton>();
    EXPECT_TRUE(device().posts.empty());
    EXPECT_EQ(dialogText(), "");
    // Where there is no leaderboard the button still clicks, though nothing is posted and no
    // dialog opens.
    EXPECT_EQ(timesPlayed(snd_buttonClick), 1);
}

TEST_F(Menu, TheMusicRunsOnBetweenScreensAndComesBackAfterAFade) {
    launchVeteran();
    follow<storeButton, backButton, playButton, menuButton>();
    EXPECT_EQ(timesPlayed(snd_BGMMenu), 1);
    EXPECT_TRUE(music().looped);

    // Fades the music to silence. Opening the next screen must bring it back to full gain.
    game().audio.fade(snd_BGMMenu, 0, 1);
    follow<optionsButton>();
    EXPECT_EQ(music().gain, 1);
}

TEST_F(Options, BrightnessTogglesAndLasts) {
    launchVeteran();
    follow<optionsButton>();
    // The veteran's profile starts bright, so the first tap gives 0 and the second 1. Each value
    // must survive a restart.
    for (const int bright : {0, 1}) {
        tap<brightButton>();
        EXPECT_EQ(the<brightButton>().frame, bright);
        EXPECT_EQ(saved("bright"), bright);

        restart();
        follow<optionsButton>();
        EXPECT_EQ(the<brightButton>().frame, bright);
        // The button is drawn once when dim and a second time when bright: 1 + 0 or 1 + 1 draws.
        EXPECT_EQ(drawsOf(spr_brightButton).size(), 1u + bright);
    }
    back();
    EXPECT_EQ(room(), "room_menu");
}

TEST_F(Options, TheSoundLampIsLitWhileSoundIsOnInEitherBrightness) {
    Camera camera;
    // The lamp at the toggle's right end; its peak lightness with sound on or off, dim or bright.
    const auto lamp = [&](bool bright, bool soundOn) {
        launchVeteran({{"bright", bright ? 1 : 0}, {"soundon", soundOn ? 1 : 0}});
        open(room_options);
        step(5);
        const Shot shot = camera.shoot(session->app().draws());
        const Vec2 at = the<soundButton>().position.moved(90, -2);
        double peak = 0;
        // Positions are in the game's units and the shot is in pixels, hence the zoom. The loops
        // search a square of six by six units around the lamp for its lightest pixel.
        for (int y = static_cast<int>((at.y - 3) * Shot::zoom); y < (at.y + 3) * Shot::zoom; ++y) {
            for (int x = static_cast<int>((at.x - 3) * Shot::zoom); x < (at.x + 3) * Shot::zoom; ++x) {
                peak = std::max(peak, shot.luma(x, y));
            }
        }
        return peak;
    };
    const double litWhenBright = lamp(true, true);
    const double litWhenDim = lamp(false, true);
    EXPECT_GE(litWhenDim, 0.85 * litWhenBright);
    // The lit lamp on a dim screen is the hardest to see, so it must stand 120 above an unlit one
    // even on a bright screen. If the unlit lamp measured 60, the lit one would need 180.
    for (const bool bright : {false, true}) EXPECT_GE(litWhenDim, lamp(bright, false) + 120) << bright;
}

TEST_F(Options, SoundPausesAndResumesTheSameMusicAndLasts) {
    launchVeteran();
    follow<optionsButton>();
    const auto firstCopy = music().id;
    session->takeSounds();

    tap<soundButton>();
    EXPECT_TRUE(music().paused);
    EXPECT_EQ(timesPlayed(snd_buttonClick), 0);
    tap<soundButton>();
    EXPECT_FALSE(music().paused);
    // The same id means that the voice was paused and resumed, not started again from the
    // beginning.
    EXPECT_EQ(music().id, firstCopy);
    EXPECT_EQ(timesPlayed(snd_buttonClick), 1);

    tap<soundButton>();
    restart();
    follow<optionsButton>();
    EXPECT_EQ(the<soundButton>().frame, 1);
    // A game launched with the sound off must play nothing, not even the menu music. Turning the
    // sound on afterwards still has to bring the music.
    EXPECT_THAT(session->takeSounds(), testing::IsEmpty());
    tap<soundButton>();
    EXPECT_EQ(music().gain, 1);
    restart();
    EXPECT_EQ(saved("soundon"), 1);
    EXPECT_TRUE(game().audio.isPlaying(snd_BGMMenu));
}

TEST_F(Options, TheBrightnessChoiceShowsBothLooksAndStartsTheTutorial) {
    for (const int choice : {0, 1}) {
        // Starts from the opposite setting, so that the saved value can only come from the tap.
        launchVeteran({{"bright", 1 - choice}});
        open(room_brightChoose);
        const auto pictures = drawsOf(spr_brightChoose);
        ASSERT_EQ(pictures.size(), 3u);
        // The bright look is made by drawing the picture once more, additively, at the place of
        // the right-hand choice: two pictures and this one make three.
        EXPECT_TRUE(pictures[2].additive);
        EXPECT_EQ(pictures[2].placement.position, the<brightChooseBright>().position);
        expectWithin("Choose which image looks like night but you can still see detail:",
                     {0, 0, 800, the<brightChooseDim>().box().top});
        expectWithin("(Brightness can be changed in Options)", {0, the<brightChooseDim>().box().bottom, 800, 480});

        choice ? tap<brightChooseBright>() : tap<brightChooseDim>();
        EXPECT_EQ(room(), "room_tutorialBlack");
        EXPECT_EQ(saved("bright"), choice);
        EXPECT_EQ(state().TutorialStep, 101);
        // Only the step in memory goes back to the beginning of the tutorial. The profile on the
        // disk still holds the finished one.
        EXPECT_EQ(saved("tutorialstep"), 10000);
    }
}

} // namespace
} // namespace game
