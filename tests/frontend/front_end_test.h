#pragma once

#include "support/game_test.h"

namespace game {

/// What the tests of the menu, the album and the stores share.
class FrontEndTest : public GameTest {
protected:
    /// Taps one control after another, and lets each screen or box settle.
    template <class... Kinds> void follow() { ((tap<Kinds>(), step(5)), ...); }

    /// The text of the device's dialog; empty when none is open.
    std::string dialogText() { return device().dialog() ? device().dialog()->text : ""; }

    bool shows(const std::string& text) { return std::ranges::count(texts(), text) > 0; }

    /// The last frame's draw of a text. Throws if there is none.
    TextDraw drawOf(const std::string& text) {
        for (const Draw& draw : session->app().draws()) {
            if (const auto* each = std::get_if<TextDraw>(&draw); each && each->text == text) return *each;
        }
        throw std::runtime_error("nothing reads \"" + text + "\"");
    }

    Rect boxOf(const std::string& text) { return layOutInRealFont(drawOf(text)).box; }

    void expectWithin(const std::string& text, const Rect& panel) {
        const Rect box = boxOf(text);
        EXPECT_TRUE(panel.contains({box.left, box.top}) && panel.contains({box.right, box.bottom}))
            << '"' << text << "\" runs from " << box.left << ", " << box.top << " to " << box.right << ", "
            << box.bottom;
    }

    /// In the last frame, a sprite is drawn so many times, each before the first drawing of another that hides it.
    void expectDrawnBehind(const Sprite& behind, const Sprite& front, std::ptrdiff_t times) {
        std::vector<const Sprite*> order;
        for (const Draw& draw : session->app().draws()) {
            if (const auto* sprite = std::get_if<SpriteDraw>(&draw)) order.push_back(sprite->sprite);
        }
        const auto first = std::ranges::find(order, &front);
        ASSERT_NE(first, order.end()) << front.name << " is not drawn";
        EXPECT_EQ(std::count(order.begin(), first, &behind), times);
        EXPECT_EQ(std::count(first, order.end(), &behind), 0);
    }
};

} // namespace game
