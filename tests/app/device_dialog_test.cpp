/*
 * Checks the device's own dialog, which stands over the game: it takes taps and the back key while
 * open, and purchases are answered through it. The tests find its buttons by the words drawn on
 * them.
 */
#include "frontend/menu.h"
#include "support/game_test.h"

namespace game {
namespace {

class DeviceDialogTest : public GameTest {
protected:
    void SetUp() override { launchVeteran(); }

    // Returns the point of the first text drawn that matches exactly, and throws if there is none,
    // so a missing button fails the test.
    Vec2 placeOf(const std::string& label) {
        for (const Draw& draw : session->app().draws()) {
            if (const auto* text = std::get_if<TextDraw>(&draw); text && text->text == label) return text->at;
        }
        throw std::runtime_error("nothing reads " + label);
    }

    void offerPack() {
        device().startPurchase("stardust1");
        step();
    }
};

TEST_F(DeviceDialogTest, ItIsDrawnOverTheGameAndTakesThePointerUntilAnswered) {
    device().showMessage("First");
    device().showMessage("Second");
    // The dialog swallows this tap, so the room stays the same; the same tap works once both
    // messages are answered.
    tap<optionsButton>();
    EXPECT_EQ(room(), "room_menu");
    EXPECT_EQ(texts().back(), "OK");
    EXPECT_THAT(texts(), testing::Contains("First"));

    tap(placeOf("OK"));
    EXPECT_THAT(texts(), testing::Contains("Second"));
    tap(placeOf("OK"));
    tap<optionsButton>();
    EXPECT_EQ(room(), "room_options");
}

TEST_F(DeviceDialogTest, OnlyAWholeTapOnBuyPays) {
    offerPack();
    session->send(Input::press(placeOf("Cancel")));
    session->send(Input::release(placeOf("Buy")));
    // Pressing one button and releasing on another answers neither.
    ASSERT_TRUE(device().dialog());
    tap(placeOf("Cancel"));
    EXPECT_FALSE(device().takePurchaseAnswer().value().paid);

    offerPack();
    tap(placeOf("Buy"));
    EXPECT_TRUE(device().takePurchaseAnswer().value().paid);
}

TEST_F(DeviceDialogTest, TheBackKeyCancelsItAndGoesNoFurther) {
    open(room_options);
    offerPack();
    back();
    EXPECT_FALSE(device().takePurchaseAnswer().value().paid);
    EXPECT_EQ(room(), "room_options");
}

TEST_F(DeviceDialogTest, ATouchThatBeganInTheGameEndsThere) {
    offerPack();
    // Noted while the dialog is open, because the press below comes after it has closed and lands
    // in the game.
    const Vec2 buy = placeOf("Buy");
    back();

    session->send(Input::press(buy));
    offerPack();
    session->send(Input::release(buy));
    // The release falls where Buy now stands, yet it goes to the game: nothing is bought, and the
    // pointer is not left down.
    EXPECT_TRUE(device().dialog());
    EXPECT_FALSE(game().pointerDown());
}

} // namespace
} // namespace game
