/*
 * Shortens counts for small boxes, scaling by thousands and cutting off what does not fit.
 */
#include "ui/marks.h"

namespace game {

std::string shortCount(Count count, int figuresInFull) {
    if (std::to_string(count).size() <= static_cast<std::size_t>(figuresInFull)) return std::to_string(count);

    constexpr std::string_view units = "KMBTQ";
    std::size_t unit = 0;
    Count size = 1000;
    // Stops at the last letter, so the index below stays in range.
    while (unit + 1 < units.size() && count / size >= 1000) {
        size *= 1000;
        ++unit;
    }
    const Count whole = count / size;
    std::string text = std::to_string(whole);
    // For 4,560,000 the size is 1,000,000: whole is 4, tenths are 560,000 / 100,000 = 5, giving
    // 4.5M.
    if (const Count tenths = count % size / (size / 10); whole < 10 && tenths > 0) text += "." + std::to_string(tenths);
    return text + units[unit];
}

void writeCount(Canvas& canvas, Count count, Vec2 at, const Font& font, const Font& smaller) {
    constexpr Count largestInOwnFont = 999;
    canvas.text(shortCount(count), at, centred(count <= largestInOwnFont ? font : smaller));
}

} // namespace game
