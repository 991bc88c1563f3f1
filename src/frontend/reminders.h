#pragma once

#include "ui/actor.h"

namespace game {

/// Schedules a notification, unless one with its id is still pending.
void push_set(Device& device, const Notification& notification);

/// Schedules the daily prize reminder for 20 hours from now, unless one is still pending.
void remindOfDailyPrize(Game& game);

/// Moves the daily prize reminder to 20 hours from now, when the prize just claimed has its successor ready.
void remindOfNextDailyPrize(Game& game);

/// Makes sure that a daily prize reminder is pending.
class push_controller : public Actor {
    void onCreate() override { remindOfDailyPrize(game()); }
};

/// Puts the two come-back reminders off, so that they reach only a player who has stayed away.
class pushPlayAgain : public Actor {
    void onCreate() override;
};

} // namespace game
