#pragma once

#include "platform/clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class PlatformType { android, ios, tizen, other };
enum class StoreStatus { ready, connecting, unavailable, notInitialised };

struct Product {
    std::string id;
    std::string title;
};

struct PurchaseAnswer {
    std::string product; ///< Empty in the answer that ends a restore.
    bool paid;
    std::string receipt; ///< One word that tells one payment from another.

    bool endsRestore() const { return product.empty(); }
};

struct Notification {
    std::string id;
    std::string title;
    std::string message;
    DateTime time;
};

/// Everything that the game asks of a phone. No call waits for the player.
class Device {
public:
    virtual ~Device() = default;

    virtual PlatformType platform() const = 0;
    virtual bool pausedBySystem() const = 0;
    virtual void showMessage(const std::string& text) = 0;
    virtual void openAddress(const std::string& address) = 0;

    virtual void registerProducts(std::vector<Product> products) = 0;
    virtual StoreStatus storeStatus() const = 0;
    virtual void startPurchase(const std::string& product) = 0;
    /// Answers wait until they are taken. A purchase is answered as paid only once the payment is on record.
    virtual std::optional<PurchaseAnswer> takePurchaseAnswer() = 0;
    /// Answers again for every purchase that is paid and not consumed, those of earlier launches too, and then once
    /// more to end the restore: a product with no answer in between has no payment waiting.
    virtual void restorePurchases() = 0;
    /// The payment stays on record until its consumption is.
    virtual void consume(const std::string& product) = 0;

    virtual bool leaderboardsAvailable() const = 0;
    virtual bool signedIn() const = 0;
    virtual void signIn() = 0;
    virtual void postScore(const std::string& leaderboard, std::int64_t score) = 0;
    virtual void showLeaderboards() = 0;

    virtual std::vector<Notification> pendingNotifications() const = 0;
    virtual void schedule(const Notification& notification) = 0;
    virtual void cancelNotification(const std::string& id) = 0;

    /// Whether the platform has a store and leaderboards at all.
    bool isPhone() const { return platform() == PlatformType::android || platform() == PlatformType::ios; }
};

} // namespace platform
