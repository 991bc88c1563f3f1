/*
 * Times the wait since the last claim and pays out a repeating cycle of prizes. Once the wait is
 * over, a tap on the menu button opens a reward box; a tap on that claims the prize, opens a
 * second box with the next one and closes the first a frame later. The prize number and the claim
 * date live in the shared state and are saved with each claim, while the button keeps its own
 * span, which measureSpan must refresh.
 */
#include "frontend/daily_prize.h"

#include "frontend/reminders.h"
#include "ui/marks.h"

namespace game {
namespace {

constexpr Vec2 boxPlace{400, 200};

/// Stardust, or a power.
struct Prize {
    int amount;
    std::optional<Power> power{};

    std::string count() const { return (power ? " " : "") + std::to_string(amount); }
};

// The saved DailyPrizeNumber is an index into this list, so a shorter list would make at() throw
// for a profile that has got further.
constexpr std::array<Prize, 6> prizeCycle{
    {{20}, {40}, {1, Power::AllColor}, {1, Power::BonusStar}, {1, Power::ExtraStars}, {1, Power::FallenMoon}}};

// Drops fractions and shows a negative time as zero: 3725.9 seconds give 01:02:05.
std::string clockFace(double secondsLeft) {
    const auto total = static_cast<std::int64_t>(std::max(0.0, secondsLeft));
    const auto twoDigits = [](std::int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    return twoDigits(total / 3600) + ":" + twoDigits(total / 60 % 60) + ":" + twoDigits(total % 60);
}

} // namespace

dailyPrize::dailyPrize() : Button(spr_dailyPrizeOn, layer::control) {
    frameSpeed = 0.2;
    clicks = false;
}

void dailyPrize::measureSpan() {
    Globals& player = state();
    const DateTime now = game().now();
    if (player.LastDailyPrizeDate > now) {
        // Claimed while the clock ran ahead, and it has been set back since. The claim was made no later than now,
        // so it counts from now: else the prize would wait for that clock's time to come round again.
        player.LastDailyPrizeDate = now;
        profile().save(player.LastDailyPrizeDate);
        remindOfNextDailyPrize(game());
    }
    // The date is no later than now by this point, so the span is not negative and the countdown
    // does not start above the full wait.
    Span = now - player.LastDailyPrizeDate;
}

void dailyPrize::onCreate() {
    // Measured first, so that a new player's first prize is ready at once.
    measureSpan();
    // A date of 0 marks a player without a claim. Storing the present time leaves Span as it was
    // measured against 0, so the button stays ready.
    if (state().LastDailyPrizeDate != 0) return;
    state().LastDailyPrizeDate = game().now();
    profile().save(state().LastDailyPrizeDate);
}

void dailyPrize::onTap() {
    if (ready()) create<dailyPrizeBox>(boxPlace, dailyPrizeBox::Face::reward);
}

void dailyPrize::onDraw(Canvas& canvas) {
    // A span that has reached the wait is left alone until a claim has it measured again.
    if (!ready()) measureSpan();
    sprite = ready() ? &spr_dailyPrizeOn : &spr_dailyPrizeOff;
    Button::onDraw(canvas);
    if (ready()) canvas.text("READY!", face().moved(0, 30), centred());
    else canvas.text(clockFace(dailyPrizeWait - Span), face().moved(0, 40), centred());
    canvas.text("Daily Prize", face().moved(0, -40), centred());
}

dailyPrizeBox::dailyPrizeBox(Face face) : Button(spr_dailyPrizeBox, layer::window, Locked::works), shows(face) {
    frame = face == Face::reward ? 0 : 1;
    brightPass = 0.5;
    opaque = true;
}

void dailyPrizeBox::onCreate() {
    create<mapFadeDark>(screenCentre);
    lockAll();
    if (shows == Face::reward) fanfare.start(1);
}

void dailyPrizeBox::celebrate() {
    play(snd_getItem);
    burst.launch(position.moved(110, 10), 1);
}

void dailyPrizeBox::onTap() {
    // Started first, because enabled() is false while it runs: a second tap cannot claim again.
    closing.start(1);
    // The shade goes before the next box is made, since that box lays one of its own.
    destroyAll<mapFadeDark>();
    if (shows == Face::comeBack) return;
    claim();
    create<dailyPrizeBox>(boxPlace, Face::comeBack);
}

void dailyPrizeBox::claim() {
    Globals& player = state();
    const Prize& prize = prizeCycle.at(player.DailyPrizeNumber);
    grow(prize.power ? player.Powerups[*prize.power] : player.Stardust, prize.amount);
    // Wraps round after the last prize: (5 + 1) % 6 is 0. The prize reference points into the
    // fixed table, so it still names the one just paid.
    player.DailyPrizeNumber = (player.DailyPrizeNumber + 1) % static_cast<int>(prizeCycle.size());
    player.LastDailyPrizeDate = game().now();

    profile().save(player.Stardust, player.DailyPrizeNumber, player.LastDailyPrizeDate);
    profile().saveStocks();
    // Must follow the new date: measuring then brings the span back to about zero, and the button
    // starts to count down.
    tell(&dailyPrize::measureSpan);
    remindOfNextDailyPrize(game());
}

void dailyPrizeBox::close() {
    destroy();
    // The reward box leaves the screen locked for the box that follows it, and only that second
    // one lifts the lock.
    if (shows == Face::comeBack) unlockAll();
}

void dailyPrizeBox::onDraw(Canvas& canvas) {
    // Wide enough that every line stands whole, as wide as the box's panel allows.
    constexpr TextStyle style = midLeft().wrapped(285, 20);
    const Prize& prize = prizeCycle.at(state().DailyPrizeNumber);
    const auto drawPrize = [&](std::string count, Vec2 at) {
        canvas.text(std::move(count), at, midLeft(font_largerBold));
        canvas.sprite(prize.power ? spr_powerupSmall : spr_buyStardust1, at.moved(60, 0),
                      {.frame = prize.power ? indexOf(*prize.power) : 0.0, .glow = bright(0.5)});
    };

    Actor::onDraw(canvas);
    if (shows == Face::comeBack) {
        canvas.text("New rewards every day!", position.moved(-130, -80), style);
        canvas.text("Come back tomorrow to receive:", position.moved(-130, state().DailyPrizeNumber == 0 ? 10 : -20),
                    style);
        drawPrize(prize.count() + " ", position.moved(-30, 50));
    } else if (!closing.running()) {
        // Left out while the box closes: the claim has already moved DailyPrizeNumber on, so the
        // prize shown would be the next one.
        canvas.text("Daily Prize!", position.moved(-130, -40), style);
        canvas.text("Here is your reward:", position.moved(-130, 10), style);
        drawPrize(prize.count(), position.moved(50, 10));
    }
}

} // namespace game
