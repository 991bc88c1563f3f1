#pragma once

#include "platform/device.h"
#include "platform/ini.h"
#include "platform/saved_file.h"

#include <deque>

namespace platform {

/// A phone's services on a machine that has none. No money moves and nothing leaves the machine;
/// what a phone would remember is kept in a file.
class StandInDevice final : public Device {
public:
    struct Leaderboard {
        std::string id;
        std::string title;
    };

    /// A system dialog. Whoever runs the game shows it and passes on the answer.
    struct Dialog {
        std::string text;
        std::string yes;
        std::string no{};      ///< Empty when there is only one button.
        std::string product{}; ///< What a yes buys.
    };

    struct Post {
        std::string leaderboard;
        std::int64_t score;
    };

    /// Throws std::runtime_error when its file is there but cannot be read, rather than ever write over it.
    /// A damaged file is set aside as "device.ini.bak" before it is replaced, and its copy read in its place; where no
    /// copy is sound, what can be read of it is kept.
    StandInDevice(PlatformType type, Storage& storage, DamageLog& damage, Clock clock,
                  std::vector<Leaderboard> leaderboards);

    const Dialog* dialog() const { return dialogs.empty() ? nullptr : &dialogs.front(); }
    void answer(bool yes);

    PlatformType platform() const override { return type; }
    bool pausedBySystem() const override;
    void showMessage(const std::string& text) override;
    void openAddress(const std::string& address) override;

    void registerProducts(std::vector<Product> products) override;
    StoreStatus storeStatus() const override { return status; }
    void startPurchase(const std::string& product) override;
    std::optional<PurchaseAnswer> takePurchaseAnswer() override;
    void restorePurchases() override;
    void consume(const std::string& product) override;

    bool leaderboardsAvailable() const override { return isPhone(); }
    bool signedIn() const override;
    void signIn() override;
    void postScore(const std::string& leaderboard, std::int64_t score) override;
    void showLeaderboards() override;

    std::vector<Notification> pendingNotifications() const override;
    void schedule(const Notification& notification) override;
    void cancelNotification(const std::string& id) override;

    /// Writes what changed to the file. False when that fails.
    [[nodiscard]] bool flush();
    /// Has the next flush() try at once, as at the close, however long the file has failed.
    void retry() { file.retryAll(); }

    StoreStatus status = StoreStatus::notInitialised;
    static constexpr std::size_t postsKept = 100;
    std::vector<Post> posts;         ///< The latest scores posted in this run, up to postsKept.
    std::vector<std::string> opened; ///< Every address opened in this run.

private:
    Ini& edit();
    std::vector<std::string> boardIds() const;

    PlatformType type;
    Clock clock;
    std::vector<Leaderboard> leaderboards;
    std::vector<Product> catalogue;
    std::deque<Dialog> dialogs;
    std::deque<PurchaseAnswer> answers;
    SavedFile file;
    Ini memory;
    bool edited = false;
};

} // namespace platform
