#include "frontend/reminders.h"

namespace game {

void push_set(Device& device, const Notification& notification) {
    if (device.platform() == PlatformType::other) return;
    if (std::ranges::count(device.pendingNotifications(), notification.id, &Notification::id) > 0) return;
    device.schedule(notification);
}

namespace {
constexpr auto dailyPrizeId = "daily_prize";
} // namespace

void remindOfDailyPrize(Game& game) {
    // No prize waits longer than that from now: a reminder due later was set by a clock that ran ahead.
    const DateTime latest = game.now() + dailyPrizeWait;
    for (const Notification& pending : game.device.pendingNotifications()) {
        if (pending.id == dailyPrizeId && pending.time > latest) game.device.cancelNotification(dailyPrizeId);
    }
    push_set(game.device, {dailyPrizeId, "Daily Prize Available!", "Cometide has a daily prize waiting for you!",
                           game.now() + dailyPrizeWait});
}

void remindOfNextDailyPrize(Game& game) {
    // A reminder left from an earlier visit would ring before this prize's successor is ready.
    game.device.cancelNotification(dailyPrizeId);
    remindOfDailyPrize(game);
}

void pushPlayAgain::onCreate() {
    const DateTime now = game().now();
    const std::array<Notification, 2> reminders{{
        {"play_again", "Cometide misses you!", "Cometide's daily prizes and adventures are waiting!", now + hours(48)},
        {"play_again2", "Return to Cometide!", "Your crew in Cometide would love to see you again!", now + days(7)},
    }};
    for (const Notification& reminder : reminders) {
        device().cancelNotification(reminder.id);
        push_set(device(), reminder);
    }
}

} // namespace game
