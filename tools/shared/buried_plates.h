#pragma once

#include "platform/canvas.h"
#include "state/assets.h"

#include <span>
#include <variant>
#include <vector>

namespace game {

/// How many of a frame's floating numbers stand on a plate, and how many of those plates lie more than half under
/// the plates drawn after them.
struct BuriedPlates {
    int plates = 0;
    int buried = 0;

    BuriedPlates& operator+=(const BuriedPlates& other) {
        plates += other.plates;
        buried += other.buried;
        return *this;
    }
    double share() const { return plates == 0 ? 0 : static_cast<double>(buried) / plates; }
};

/// The boxes of the plates in a draw list, back to front. A plate is drawn as its left cap, middle and right cap.
inline std::vector<Rect> plateBoxes(std::span<const Draw> draws) {
    std::vector<Rect> boxes;
    for (std::size_t i = 0; i + 2 < draws.size(); ++i) {
        const auto* left = std::get_if<SpriteDraw>(&draws[i]);
        if (!left || left->frame != 0 ||
            (left->sprite != &spr_miniscorePlate && left->sprite != &spr_miniscoreComboPlate))
            continue;
        const auto* right = std::get_if<SpriteDraw>(&draws[i + 2]);
        if (!right || right->sprite != left->sprite || right->frame != 2) continue;
        const Sprite& plate = *left->sprite;
        const double top = left->placement.position.y - plate.origin.y;
        boxes.push_back(
            {left->placement.position.x, top, right->placement.position.x + plate.width, top + plate.height});
    }
    return boxes;
}

/// Counts by the pixel: a plate is buried when more than half of its pixels are under later plates.
inline BuriedPlates buriedPlates(std::span<const Draw> draws) {
    const std::vector<Rect> boxes = plateBoxes(draws);
    BuriedPlates result{.plates = static_cast<int>(boxes.size())};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Rect& box = boxes[i];
        int pixels = 0;
        int covered = 0;
        for (double y = box.top + 0.5; y < box.bottom; ++y) {
            for (double x = box.left + 0.5; x < box.right; ++x) {
                ++pixels;
                for (std::size_t later = i + 1; later < boxes.size(); ++later) {
                    if (boxes[later].contains({x, y})) {
                        ++covered;
                        break;
                    }
                }
            }
        }
        if (2 * covered > pixels) ++result.buried;
    }
    return result;
}

} // namespace game
