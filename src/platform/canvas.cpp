/*
 * Turns drawing calls into a list of plain records, kept in call order, so later calls lie on top.
 */
#include "platform/canvas.h"

#include <algorithm>

namespace platform {

void Canvas::sprite(const Sprite& sprite, Vec2 at, const Look& look) {
    Vec2 crop{static_cast<double>(sprite.width), static_cast<double>(sprite.height)};
    // Clamping keeps the crop within the frame: for a width of 64, -5 becomes 0 and 100 becomes
    // 64.
    if (look.crop) crop = {std::clamp(look.crop->x, 0.0, crop.x), std::clamp(look.crop->y, 0.0, crop.y)};

    const int frame = sprite.frameAt(look.frame);
    // Alpha 0.6 with glow 0.5 appends two records, the additive one second. With alpha 0 the glow
    // is still drawn alone.
    const auto pass = [&](double alpha, bool additive) {
        if (alpha <= 0) return;
        list.emplace_back(
            SpriteDraw{&sprite, frame, {at, look.scale, look.angle}, crop, look.tint, std::min(alpha, 1.0), additive});
    };
    pass(look.alpha, look.additive);
    pass(look.glow, true);
}

void Canvas::text(std::string text, Vec2 at, const TextStyle& style) {
    if (!text.empty()) list.emplace_back(TextDraw{std::move(text), at, style});
}

void Canvas::line(Vec2 from, Vec2 to, Colour colour) { list.emplace_back(LineDraw{from, to, colour}); }

void Canvas::fan(const Sprite& sprite, std::vector<FanVertex> vertices) {
    list.emplace_back(FanDraw{&sprite, std::move(vertices)});
}

} // namespace platform
