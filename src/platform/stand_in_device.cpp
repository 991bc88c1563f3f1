/*
 * Imitates a phone's store, leaderboards and notifications, with their records held in one Ini,
 * `memory`, and saved through `file`. A purchase queues a dialog; answer() turns the player's
 * reply into a purchase answer, which waits until takePurchaseAnswer() collects it. Payments are
 * written to disk at once, while other changes go through edit() and wait for flush(). Damaged
 * books are mended in two steps: the constructor mends what it can with the board names alone, and
 * payments follow once registerProducts() has said which products exist.
 */
#include "platform/stand_in_device.h"

#include "platform/repair/books.h"

#include <algorithm>
#include <random>
#include <utility>

namespace platform {

using namespace books;

namespace {

constexpr auto fileName = "device.ini";
/// A thousand times what a phone's books ever hold.
constexpr std::size_t largestFile = 1 << 20;

std::string notificationSection(const std::string& id) { return std::string(notificationPrefix) + id; }

} // namespace

// The order of the members matters here: `file` may call boardIds() through the lambda while it is
// being built, so `leaderboards` has to be declared before it, and `memory` after it, since it is
// parsed from the file's contents.
StandInDevice::StandInDevice(PlatformType type, Storage& storage, DamageLog& damage, Clock clock,
                             std::vector<Leaderboard> leaderboards)
    : type(type), clock(std::move(clock)), leaderboards(std::move(leaderboards)),
      file(storage, damage, fileName, largestFile,
           [this](std::string_view text, const std::string* model, bool ours) {
               return books::readsWhole(text, model, ours, boardIds());
           }),
      memory(file.contents().value_or(""), Ini::Comments::damage) {
    if (file.found() == Found::damaged) mendBooks(memory, file.contents().value_or(""), boardIds());
    // Makes the first flush() write the books again when the disk does not hold them as they were
    // read.
    edited = !file.upToDate();
}

void StandInDevice::answer(bool yes) {
    if (dialogs.empty()) return;
    // Copied, because popping the dialog destroys the original. A dialog without a product is a
    // plain message, and either answer just closes it.
    const std::string product = dialogs.front().product;
    dialogs.pop_front();
    if (product.empty()) return;

    if (!yes) return answers.push_back({product, false, {}});

    // Like a phone's store, it takes no money for a purchase that it cannot record.
    const std::int64_t number = storedCount(memory, account, "purchases") + 1;
    std::random_device entropy;
    // Two draws of 32 bits fill the upper and lower halves of one 64-bit number.
    const std::uint64_t randomBits = static_cast<std::uint64_t>(entropy()) << 32 | entropy();
    const std::string receipt = books::receipt(product, clock(), number, randomBits);
    const auto recordPayment = [&](Ini& record) {
        record.setNumber(account, "purchases", static_cast<double>(number));
        record.setText(unconsumed, product, receipt);
    };
    // The payment is tried on a copy, so that a failed write leaves `memory` without it and no
    // later flush can save a purchase that was reported as refused.
    Ini paid(memory.serialised(), Ini::Comments::damage);
    recordPayment(paid);
    const Written written = file.store(paid.serialised());
    if (written == Written::nothing) {
        showMessage("The purchase could not be recorded.#No money is charged.");
        return answers.push_back({product, false, {}});
    }
    // A payment that is on the disk is paid, even if it may not last: the next flush writes it again.
    recordPayment(memory);
    // An earlier unsaved change keeps the flag up even after a whole write, which costs one more
    // write at most.
    edited = edited || written != Written::whole;
    answers.push_back({product, true, receipt});
}

std::vector<std::string> StandInDevice::boardIds() const {
    std::vector<std::string> ids;
    for (const Leaderboard& board : leaderboards) ids.push_back(board.id);
    return ids;
}

// A plain message does not pause the game; only an open purchase dialog does, wherever it stands
// in the queue.
bool StandInDevice::pausedBySystem() const {
    return std::ranges::any_of(dialogs, [](const Dialog& dialog) { return !dialog.product.empty(); });
}

void StandInDevice::showMessage(const std::string& text) { dialogs.push_back({text, "OK"}); }

void StandInDevice::openAddress(const std::string& address) {
    if (!address.empty()) opened.push_back(address);
}

void StandInDevice::registerProducts(std::vector<Product> products) {
    catalogue = std::move(products);
    status = isPhone() ? StoreStatus::ready : StoreStatus::unavailable;
    std::vector<std::string> ids;
    for (const Product& product : catalogue) ids.push_back(product.id);
    // Books that read whole may still hold a payment under a name that is for sale nowhere: one damaged byte in the
    // name of a product that older books paid for, under a receipt that does not name it.
    const auto forSale = [&](const std::string& key) { return std::ranges::count(ids, key) > 0; };
    const bool stray = !std::ranges::all_of(memory.keys(unconsumed), forSale);
    if (file.found() != Found::damaged && !stray) return;
    // The file is set aside before `edited` is raised, since the next flush may replace it.
    file.setAside();
    mendPayments(memory, file.contents().value_or(""), ids);
    edited = true;
}

void StandInDevice::startPurchase(const std::string& product) {
    const auto found = std::ranges::find(catalogue, product, &Product::id);
    // An unknown product is refused without a dialog, so the caller still gets its answer.
    if (found == catalogue.end()) return answers.push_back({product, false, {}});
    dialogs.push_back({found->title + "##This is a test purchase.#No money is charged.", "Buy", "Cancel", product});
}

std::optional<PurchaseAnswer> StandInDevice::takePurchaseAnswer() {
    if (answers.empty()) return std::nullopt;
    PurchaseAnswer next = std::move(answers.front());
    answers.pop_front();
    return next;
}

// Answers not yet collected are dropped first. A paid one among them is still unconsumed, so it is
// queued again here, once. The last answer names no product and comes even when there is nothing
// to restore.
void StandInDevice::restorePurchases() {
    answers.clear();
    for (const std::string& product : memory.keys(unconsumed)) {
        answers.push_back({product, true, memory.text(unconsumed, product).value_or("")});
    }
    answers.push_back({{}, false, {}});
}

// Until a flush succeeds the payment is still on the disk, and a new run would find it unconsumed.
void StandInDevice::consume(const std::string& product) { edit().erase(unconsumed, product); }

bool StandInDevice::signedIn() const { return memory.number(account, "signed in") == 1; }

void StandInDevice::signIn() {
    if (isPhone()) edit().setNumber(account, "signed in", 1);
}

void StandInDevice::postScore(const std::string& leaderboard, std::int64_t score) {
    if (posts.size() == postsKept) posts.erase(posts.begin()); // A long run would hold every night's.
    posts.push_back({leaderboard, score});
    const std::int64_t best = std::min(score, largestCount);
    // With 500 stored, a score of 400 changes nothing, and 600 replaces it.
    if (best > storedCount(memory, bestScores, leaderboard)) {
        edit().setNumber(bestScores, leaderboard, static_cast<double>(best));
    }
}

void StandInDevice::showLeaderboards() {
    std::string text = "Leaderboards on this device#";
    for (const auto& [id, title] : leaderboards) {
        text += "#" + title + ": " + std::to_string(storedCount(memory, bestScores, id));
    }
    showMessage(text);
}

std::vector<Notification> StandInDevice::pendingNotifications() const {
    std::vector<Notification> pending;
    for (const std::string& section : memory.sections()) {
        // A section without a time counts as 0, and so as long past.
        const DateTime time = memory.number(section, "time").value_or(0);
        if (!section.starts_with(notificationPrefix) || time <= clock()) continue; // A phone would have delivered it.
        pending.push_back({section.substr(notificationPrefix.size()), memory.text(section, "title").value_or(""),
                           memory.text(section, "message").value_or(""), time});
    }
    return pending;
}

// Scheduling an id again overwrites its earlier notification, as both share a section.
void StandInDevice::schedule(const Notification& notification) {
    const std::string section = notificationSection(notification.id);
    edit().setText(section, "title", notification.title);
    edit().setText(section, "message", notification.message);
    edit().setNumber(section, "time", notification.time);
}

void StandInDevice::cancelNotification(const std::string& id) { edit().erase(notificationSection(id)); }

bool StandInDevice::flush() {
    // What could not be written, a consumption above all, is tried again: at once when there is more to write, and
    // otherwise every so often.
    if (!edited) return true;
    // A write that may not last leaves `edited` set, so it is repeated and flush() returns false
    // meanwhile.
    if (file.retryDue() && file.store(memory.serialised()) == Written::whole) edited = false;
    return !edited;
}

// Every change to `memory` that a later flush must save goes through here, as a change made
// directly would not raise `edited`.
Ini& StandInDevice::edit() {
    edited = true;
    file.retryNow();
    return memory;
}

} // namespace platform
