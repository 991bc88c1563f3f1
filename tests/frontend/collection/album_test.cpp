/*
 * Drives the album with a simulated finger and checks its scrolling, its tiles and the window that
 * a tap opens. The 36 tiles are built one a frame after the room opens; press, drag and release
 * then move them together, and firstX tells how far. The finger's place is kept in the fixture, so
 * a drag or release continues from the last press. Later tests fill the saved collection, either
 * directly or by playing a night, and check what the tiles and windows show of it.
 */
#include "frontend/collection/album.h"

#include "battle/outcome/tally.h"
#include "campaign/briefing.h"
#include "campaign/map_controls.h"
#include "campaign/planets.h"
#include "campaign/power_selection.h"
#include "frontend/collection/detail_window.h"
#include "frontend/collection/exhibit.h"
#include "frontend/front_end_test.h"
#include "frontend/menu.h"
#include "tutorial/replay.h"
#include "ui/controls.h"
#include "ui/marks.h"

namespace game {
namespace {

using testing::ElementsAre;

class Album : public FrontEndTest {
protected:
    /// Where the first tile stands at either end.
    static constexpr double leftEnd = 135;
    // 36 tiles in two rows make 18 columns, 170 apart, so the last column stands 2,890 right of
    // the first. At this end that puts it at -2,225 + 2,890 = 665.
    static constexpr double rightEnd = 135 - 2360;

    void openAlbum() {
        tap<collectionButton>();
        step(36);
    }

    void launchAlbum(Collection::Row everyRow = {}) {
        launchVeteran();
        Collection collection;
        for (const Piece& piece : catalogue) collection[piece] = everyRow;
        game().profile.saveCollection(collection);
        openAlbum();
    }

    collectionPiece& tile(std::size_t row) { return *std::ranges::next(game().all<collectionPiece>().begin(), row); }
    double firstX() { return tile(0).position.x; }

    // The finger runs between the two rows.
    void press() { session->send(Input::press(finger = {400, 220})); }
    void drag(double by) { session->send(Input::move(finger = finger.moved(by, 0))); }
    void release() { session->send(Input::release(finger)); }

    /// Drags the first tile to a place and holds it there.
    void holdAt(double x) {
        while (firstX() != x) drag(std::clamp(x - firstX(), -4.0, 4.0)); // Too slowly to glide.
    }

    /// How far the album moves in each of the next frames, the first being the release.
    std::vector<double> movesFromRelease(int frames) {
        std::vector<double> moves;
        for (int i = 0; i < frames; ++i) {
            const double before = firstX();
            i == 0 ? release() : step();
            moves.push_back(firstX() - before);
        }
        return moves;
    }

    Vec2 finger;
};

TEST_F(Album, IsBuiltATileAFrameAndKeepsItsLayoutWhenDraggedMeanwhile) {
    launchVeteran();
    tap<collectionButton>();
    press();
    for (int frame = 2; frame <= 35; ++frame) {
        drag(-10);
        EXPECT_EQ(count<collectionPiece>(), frame + 1);
        EXPECT_EQ(drawsOf(spr_blankScreen).empty(), frame >= 10);
    }
    EXPECT_EQ(firstX(), leftEnd - 34 * 13);
    for (int row = 0; row < 36; ++row) {
        // Two tiles share a column, the even row above the odd: row 7 is in column 3, at firstX +
        // 510 and 305. Tiles made after a drag must line up with those already moved.
        const int column = row / 2;
        EXPECT_EQ(tile(row).position, (Vec2{firstX() + 170 * column, row % 2 ? 305.0 : 135.0})) << row;
    }
    EXPECT_TRUE(shows("0 / 36"));
}

TEST_F(Album, GlidesToAStopUnlessTheFingerRestsFirst) {
    launchAlbum();
    press();
    drag(-30);
    // The drag of 30 also gives a speed of 13, which is added in the same frame. After the release
    // the speed falls by 2 a frame, from 11 down to 1, and then stops at 0 instead of turning
    // back.
    EXPECT_EQ(firstX(), leftEnd - 43);
    EXPECT_THAT(movesFromRelease(8), ElementsAre(-11, -9, -7, -5, -3, -1, 0, 0));

    press();
    drag(-30);
    drag(0);
    EXPECT_THAT(movesFromRelease(2), ElementsAre(0, 0));
}

TEST_F(Album, SnapsBackExactlyOntoEitherEnd) {
    launchAlbum();
    press();
    holdAt(180);
    // The first step of the snap-back is 100 and goes too far, from 180 to 80; the second adds 55
    // and lands on 135 exactly.
    EXPECT_THAT(movesFromRelease(3), ElementsAre(-100, 55, 0));

    press();
    holdAt(rightEnd - 65);
    EXPECT_THAT(movesFromRelease(3), ElementsAre(100, -35, 0));
    EXPECT_EQ(tile(35).position.x, 665);

    // A glide that crosses an end.
    press();
    drag(400);
    release();
    step(40);
    EXPECT_EQ(firstX(), leftEnd);

    // A snap-back that a finger lands on.
    press();
    // This is 150 past the end, more than one step of 100 can cover, so the finger lands while the
    // album is still on its way back.
    holdAt(285);
    release();
    press();
    drag(0);
    EXPECT_THAT(movesFromRelease(2), ElementsAre(0, 0));
    EXPECT_EQ(firstX(), leftEnd);
}

TEST_F(Album, APullPastAnEndAndBackLeavesNoTrace) {
    for (const auto& [end, otherEnd] : {std::pair{leftEnd, rightEnd}, {rightEnd, leftEnd}}) {
        const double inward = end == leftEnd ? -1 : 1;
        launchAlbum();
        press();
        holdAt(end - inward * 40);
        holdAt(end + inward * 40);
        // A drag of 14 gives a speed of 5, which runs on as 3 and 1. A snap-back left over from
        // the pull past the end would show here as a different move.
        drag(inward * 14);
        EXPECT_THAT(movesFromRelease(4), ElementsAre(inward * 3, inward, 0, 0));

        press();
        holdAt(otherEnd + inward * 40);
        release();
        step(3);
        EXPECT_EQ(firstX(), otherEnd);
    }
}

TEST_F(Album, OnlyATapOnARestingTileOpensItAndItsWindowLocksTheScreen) {
    launchAlbum();
    // The press lands on the tile at 135 + 170 = 305, but the finger moves 20 before it lifts, so
    // this is a drag and opens nothing.
    session->send(Input::press({305, 135}));
    session->send(Input::move({285, 135}));
    session->send(Input::release({285, 135}));
    tap(Vec2{280, 135}); // Still gliding.
    EXPECT_EQ(count<collectionWindow>(), 0);

    step(10);
    tap(tile(2));
    step();
    EXPECT_TRUE(shows("???"));
    EXPECT_TRUE(shows("You must encounter this object to unlock it."));
    tap(tile(3));
    back();
    follow<menuButton>();
    EXPECT_EQ(count<collectionWindow>(), 1);
    follow<okButton>();
    EXPECT_EQ((count<collectionWindow>() + count<okButton>()), 0);
    back();
    EXPECT_EQ(room(), "room_menu");
}

TEST_F(Album, ATileMadeUnderAnOpenWindowIsLockedToo) {
    launchVeteran();
    follow<collectionButton>();
    step(5); // The cover lifts.
    follow<collectionPiece>();
    // The remaining tiles are made while the window is open. The last of them, row 35, must come
    // locked and be set free by the same OK as the rest.
    step(36);
    EXPECT_FALSE(tile(35).Active);
    follow<okButton>();
    EXPECT_TRUE(tile(35).Active);
}

TEST_F(Album, NothingUnderTheCoverThatHidesItsFirstFramesTakesATap) {
    launchVeteran();
    const Vec2 collectionButtonPlace = the<collectionButton>().position;
    tap<collectionButton>();
    ASSERT_EQ(room(), "room_collection");
    ASSERT_FALSE(drawsOf(spr_blankScreen).empty());
    const Vec2 menu{90, 448};
    const Vec2 help{186, 448};
    const Vec2 replay{290, 448};
    for (const Vec2 point : {collectionButtonPlace, menu, help, replay}) tap(point);
    ASSERT_EQ(room(), "room_collection");
    EXPECT_FALSE(drawsOf(spr_blankScreen).empty()) << "the cover lifted before the last tap";
    EXPECT_EQ(count<collectionWindow>() + count<ReplayBox>(), 0);
    EXPECT_THAT(drawsOf(spr_collectionTips), testing::IsEmpty());

    step(2);
    ASSERT_THAT(drawsOf(spr_blankScreen), testing::IsEmpty());
    // The same point works once the cover is gone, so it was the cover that stopped the earlier
    // tap and not a wrong place.
    tap(help);
    EXPECT_EQ(drawsOf(spr_collectionTips).size(), 1u);
}

TEST_F(Album, APieceWonInBattleIsNewUntilItIsOpened) {
    launchVeteran();
    EXPECT_EQ(count<newUnlock>(), 0);
    follow<playButton, planet1, nextButton, startButton>();
    ASSERT_TRUE(PlainBot(*session).playUntil([&] { return state().Score >= 100; }, seconds(55)));
    state().DawnTimer = 0;
    waitFor<preGameOverBox>();

    restart();
    EXPECT_EQ(the<newUnlock>().position, the<collectionButton>().position.moved(-120, -30));
    openAlbum();
    const int won = count<newUnlock>();
    ASSERT_GT(won, 0);
    for (std::size_t row = 0; row < 36; ++row) {
        if (!tile(row).Unlocked) continue;
        press();
        // Scrolls the tile's column to x 135, or as near as the right end allows. Row 20 is in
        // column 10, so the first tile goes to 135 - 1,700 = -1,565. Column 17 would need -2,755
        // and is held at -2,225.
        holdAt(std::max(rightEnd, leftEnd - 170 * static_cast<int>(row / 2)));
        release();
        EXPECT_EQ(the<newUnlock>().position, tile(row).position.moved(-50, -50));
        const int marks = count<newUnlock>();
        tap(tile(row));
        step();
        EXPECT_TRUE(shows(std::string(catalogue[row].name)));
        EXPECT_EQ(count<newUnlock>(), marks - 1);
        follow<okButton>();
    }

    restart();
    EXPECT_EQ(count<newUnlock>(), 0);
    openAlbum();
    EXPECT_EQ(count<newUnlock>(), 0);
    EXPECT_TRUE(shows(std::to_string(won) + " / 36"));
}

TEST_F(Album, EveryPieceFillsTheMedallionOfItsWindowAndStaysInIt) {
    constexpr Rect medallion{300, 100, 500, 300};
    launchAlbum({.Unlocked = true});
    for (std::size_t row = 0; row < 36; ++row) {
        const Piece& piece = catalogue[row];
        SCOPED_TRACE(piece.name);
        press();
        holdAt(std::max(rightEnd, leftEnd - 170 * static_cast<int>(row / 2)));
        release();
        tap(tile(row));
        step();
        const Sprite& picture = piece.dayPicture ? *piece.dayPicture : piece.picture;
        const SpriteDraw drawn = drawsOf(picture).back(); // The window is drawn over the album.
        const Vec2 at = drawn.placement.position;
        const Vec2 scale = drawn.placement.scale;
        // Only what lies within the crop is seen.
        const Rect seen{at.x - picture.origin.x * scale.x, at.y - picture.origin.y * scale.y,
                        at.x + (drawn.crop.x - picture.origin.x) * scale.x,
                        at.y + (drawn.crop.y - picture.origin.y) * scale.y};
        EXPECT_TRUE(medallion.contains({seen.left, seen.top}) && medallion.contains({seen.right, seen.bottom}))
            << seen.left << ", " << seen.top << " to " << seen.right << ", " << seen.bottom;
        // The longer side must be at least 0.55 * 200 = 110, so a picture can't pass by being
        // tiny.
        EXPECT_GE(std::max(seen.right - seen.left, seen.bottom - seen.top), 0.55 * (medallion.right - medallion.left))
            << "scale " << scale.x;
        follow<okButton>();
    }
}

TEST_F(Album, EveryEntryOfTheFieldGuideFitsItsPanel) {
    constexpr Rect panel{188, 333, 612, 435};
    launchAlbum({.Unlocked = true});
    EXPECT_TRUE(shows("36 / 36"));
    for (std::size_t row = 0; row < 36; ++row) {
        press();
        holdAt(std::max(rightEnd, leftEnd - 170 * static_cast<int>(row / 2)));
        release();
        tap(tile(row));
        step();
        // The name and the description each have their own area, the panel being 424 by 102, so a
        // longer entry in the catalogue can fail here.
        expectWithin(std::string(catalogue[row].name), {200, 20, 600, 80});
        expectWithin(descriptionOf(catalogue[row]), panel);
        follow<okButton>();
    }
}

} // namespace
} // namespace game
