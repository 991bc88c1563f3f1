/*
 * Checks the slides of tips on the map and in the collection: which ones come up, when they count
 * as seen, and how they share taps and screen with what lies around them. pageThrough taps a show
 * to its end and returns it as numbers, so a test compares the whole show with one list. Which
 * shows are due depends on saved keys, which tests set at launch, and on nights played, which
 * returnFromNight imitates.
 */
#include "tutorial/tips.h"

#include "campaign/map_controls.h"
#include "campaign/planets.h"
#include "tutorial/tutorial_test.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Tips : public TutorialTest {
protected:
    /// Taps through the open slides. Each is given as its picture's number and its frame: 13 is the first
    /// picture's frame 3, and the collection's picture is number 4.
    std::vector<int> pageThrough() {
        constexpr std::array pictures{&spr_mapTips1, &spr_mapTips2, &spr_mapTips3, &spr_collectionTips};
        std::vector<int> shown;
        // The limit of 20 taps ends the loop even if a show never closes. Slides are read before
        // the tap that replaces them. Frame 5 of the third picture gives 10 * 3 + 5 = 35, a code
        // that stays unambiguous while frames are below 10.
        for (int taps = 0; taps < 20 && count<tutorialNextButton>() > 0; ++taps) {
            for (int i = 0; i < std::ssize(pictures); ++i) {
                for (const SpriteDraw& slide : drawsOf(*pictures.at(i))) shown.push_back(10 * (i + 1) + slide.frame);
            }
            use<tutorialNextButton>();
        }
        return shown;
    }

    // Draws are listed from back to front, so the last match is the one on top. Returns null if
    // neither sprite is drawn.
    const Sprite* frontmostOf(const Sprite& one, const Sprite& other) {
        const Sprite* front = nullptr;
        for (const Draw& draw : session->app().draws()) {
            const auto* each = std::get_if<SpriteDraw>(&draw);
            if (each && (each->sprite == &one || each->sprite == &other)) front = each->sprite;
        }
        return front;
    }

    const Keys noneSeen{{"tutorialmap1shown", 0}, {"tutorialmap2shown", 0}, {"tutorialmap3shown", 0}};
};

TEST_F(Tips, TheMapShowsOneInstalmentAtFirstAndOneAfterEachOfTwoNights) {
    playFrom(10000, noneSeen);
    EXPECT_FALSE(the<planet1>().Active);
    // Opening the show does not mark it as seen; paging to its end does.
    EXPECT_EQ(saved("tutorialmap1shown"), 0);
    EXPECT_THAT(pageThrough(), ElementsAre(10, 11, 12, 13));
    EXPECT_EQ(saved("tutorialmap1shown"), 1);
    EXPECT_TRUE(the<planet1>().Active);

    returnFromNight(3000);
    EXPECT_THAT(pageThrough(), ElementsAre(20, 21, 22, 23, 24));
    // Opening the map again without a night in between must not bring up the next instalment.
    open(room_map);
    EXPECT_THAT(pageThrough(), IsEmpty());
    returnFromNight(3000);
    EXPECT_THAT(pageThrough(), ElementsAre(30, 31, 32, 33, 34, 35));
    returnFromNight(3000);
    EXPECT_THAT(pageThrough(), IsEmpty());
    EXPECT_EQ(saved("tutorialmap2shown"), 1);
    EXPECT_EQ(saved("tutorialmap3shown"), 1);
}

TEST_F(Tips, TheHelpButtonShowsElevenSlidesAndMarksNoneAsSeen) {
    playFrom(10000, {{"tutorialmap2shown", 0}, {"tutorialmap3shown", 0}});
    const auto files = storage.files;
    session->takeSounds();
    use<tutorialMap>();
    // Shorter than the 15 slides of the three instalments: 13, 20, 24 and 30 are left out here.
    EXPECT_THAT(pageThrough(), ElementsAre(10, 11, 12, 21, 22, 23, 31, 32, 33, 34, 35));
    EXPECT_EQ(timesPlayed(snd_buttonClick), 11);
    EXPECT_EQ(storage.files, files);
}

TEST_F(Tips, TheCollectionShowsItsSlideOnTheFirstVisitAndOnATap) {
    launchVeteran({{"tutorialcollectionshown", 0}});
    use<collectionButton>();
    EXPECT_THAT(pageThrough(), ElementsAre(40));
    // A restart between the visits shows that the mark was saved and not merely kept in memory.
    restart();
    use<collectionButton>();
    EXPECT_THAT(pageThrough(), IsEmpty());
    step(5); // The album's cover lifts.
    use<tutorialCollection>();
    EXPECT_THAT(pageThrough(), ElementsAre(40));
}

TEST_F(Tips, TheMapUnderASlideTakesNoTap) {
    playFrom(901, {{"tutorialmap1shown", 0}});
    next();
    step(2);
    ASSERT_EQ(drawsOf(spr_mapTips1).size(), 1);
    // The planet is active, so it must be the slide over it that stops the tap. Once the slides
    // are gone, the same planet opens the briefing.
    ASSERT_TRUE(the<planet1>().Active);
    for (const Vec2 hidden : {the<planet1>().position, the<menuButton>().position}) {
        tap(hidden);
        step(2);
        ASSERT_EQ(room(), "room_map") << hidden.x << ", " << hidden.y;
    }
    EXPECT_THAT(pageThrough(), ElementsAre(10, 11, 12, 13));
    use<planet1>();
    EXPECT_EQ(room(), "room_briefing");
}

TEST_F(Tips, SlidesUnderALessonThatPointsToTheMenuCanBePagedAfterIt) {
    for (const auto& [savedStep, lastBox] : {std::pair{1201, 1201}, {1501, 1508}}) {
        SCOPED_TRACE(savedStep);
        playFrom(savedStep, {{"tutorialmap1shown", 0}, {"rank", 3}, {"sectorscore", 9000}});
        playToBox(lastBox);
        EXPECT_EQ(frontmostOf(spr_mapTips1, spr_textBoxBig), &spr_textBoxBig);
        next();
        // The lesson's box lies over the slide, but the highlight that follows it lies under. The
        // slides can therefore be paged first, and the marker on the menu button is still there
        // afterwards.
        EXPECT_EQ(frontmostOf(spr_mapTips1, spr_tutorialHighlight), &spr_mapTips1);
        EXPECT_THAT(pageThrough(), ElementsAre(10, 11, 12, 13));
        EXPECT_TRUE(onlyMarked<menuButton>());
    }
}

} // namespace
} // namespace game
