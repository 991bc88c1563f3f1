#include "platform/stand_in_device.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

constexpr auto fileName = "device.ini";
/// A thousand times what a phone's books ever hold.
constexpr std::size_t largestFile = 1 << 20;
constexpr auto account = "account";
constexpr auto unconsumed = "unconsumed purchases";
constexpr auto bestScores = "best scores";
constexpr std::string_view notificationPrefix = "notification ";

std::string notificationSection(const std::string& id) { return std::string(notificationPrefix) + id; }

constexpr double mostCount = 1e15;

/// A stored count; a damaged one reads as the nearest that makes sense.
std::int64_t storedCount(const Ini& memory, const std::string& section, const std::string& key) {
    return static_cast<std::int64_t>(std::clamp(memory.number(section, key).value_or(0), 0.0, mostCount));
}

bool isCount(const Ini& memory, const std::string& section, const std::string& key) {
    const double count = memory.number(section, key).value_or(-1);
    return count >= 0 && count <= mostCount && count == std::floor(count);
}

/// A receipt is one word of printable characters.
bool isReceipt(std::string_view receipt) {
    return !receipt.empty() && std::ranges::all_of(receipt, [](char c) { return c > ' ' && c <= '~'; });
}

/// Takes back the keys of the names that one damaged byte hid. True when it did.
bool rescueKeys(Ini& memory, const std::string& section, const std::vector<std::string>& names) {
    const auto known = [&](std::string_view name) { return std::ranges::count(names, name) > 0; };
    bool rescued = false;
    for (const std::string& name : names) rescued = memory.rescueKey(section, name, known) || rescued;
    return rescued;
}

/// The heading that one damaged byte made into this one, or empty.
std::string meantHeading(const std::string& section) {
    for (const std::string_view name : {account, unconsumed, bestScores}) {
        if (section == name) return {};
        if (oneByteApart(section, name)) return std::string(name);
    }
    const std::size_t prefix = notificationPrefix.size();
    if (section.size() <= prefix || section.starts_with(notificationPrefix)) return {};
    if (!oneByteApart(std::string_view(section).substr(0, prefix), notificationPrefix)) return {};
    return std::string(notificationPrefix) + section.substr(prefix);
}

} // namespace

StandInDevice::StandInDevice(PlatformType type, Storage& storage, DamageLog& damage, Clock clock,
                             std::vector<Leaderboard> leaderboards)
    : type(type), clock(std::move(clock)), leaderboards(std::move(leaderboards)),
      file(storage, damage, fileName, largestFile), memory(file.contents().value_or(""), Ini::Comments::damage) {
    const bool namesMended = mendNames();
    const bool valuesMended = mendValues();
    if (!namesMended && !valuesMended && !memory.damaged() && !file.outsized()) return;
    file.setAside();
    edited = true;
}

/// Takes back the keys of a heading or under a name that one damaged byte changed, or of a line whose end was
/// damaged. Names that are simply unknown stay as they are. True when there was damage.
bool StandInDevice::mendNames() {
    bool mended = false;
    for (const std::string& section : memory.sections()) {
        const std::string meant = meantHeading(section);
        if (meant.empty()) continue;
        for (const std::string& key : memory.keys(section)) {
            if (!memory.text(meant, key)) memory.setText(meant, key, *memory.text(section, key));
        }
        memory.erase(section);
        mended = true;
    }
    std::vector<std::string> boards;
    for (const Leaderboard& board : leaderboards) boards.push_back(board.id);
    mended = rescueKeys(memory, account, {"purchases", "signed in"}) || mended;
    mended = rescueKeys(memory, bestScores, boards) || mended;
    for (const std::string& section : memory.sections()) {
        if (section.starts_with(notificationPrefix)) {
            mended = rescueKeys(memory, section, {"title", "message", "time"}) || mended;
        }
    }
    return mended;
}

/// Sets each value that does not read to what it reads as, so that it is damage only once. A payment whose receipt
/// is lost is given one that is the same at every launch on these books, so that it is granted once. True when
/// there was damage.
bool StandInDevice::mendValues() {
    bool mended = false;
    const auto mendCount = [&](const std::string& section, const std::string& key) {
        if (!memory.text(section, key) || isCount(memory, section, key)) return;
        memory.setNumber(section, key, static_cast<double>(storedCount(memory, section, key)));
        mended = true;
    };
    mendCount(account, "purchases");
    for (const std::string& board : memory.keys(bestScores)) mendCount(bestScores, board);
    if (memory.text(account, "signed in") && !signedIn() && memory.number(account, "signed in") != 0) {
        memory.erase(account, "signed in");
        mended = true;
    }
    for (const std::string& section : memory.sections()) {
        if (!section.starts_with(notificationPrefix) || !memory.text(section, "time") ||
            memory.number(section, "time")) {
            continue;
        }
        memory.setNumber(section, "time", 0); // Long delivered.
        mended = true;
    }
    for (const std::string& product : memory.keys(unconsumed)) {
        if (isReceipt(memory.text(unconsumed, product).value_or(""))) continue;
        const std::uint64_t mark = checksum(file.contents().value_or("") + "\n" + product);
        memory.setText(unconsumed, product, "restored-" + std::to_string(mark));
        mended = true;
    }
    return mended;
}

void StandInDevice::answer(bool yes) {
    if (dialogs.empty()) return;
    const std::string product = dialogs.front().product;
    dialogs.pop_front();
    if (product.empty()) return;

    if (!yes) return answers.push_back({product, false, {}});

    // Like a phone's store, it takes no money for a purchase that it cannot record.
    const std::int64_t number = storedCount(memory, account, "purchases") + 1;
    const std::string receipt = std::to_string(static_cast<std::int64_t>(clock())) + "-" + std::to_string(number);
    const auto recordPayment = [&](Ini& books) {
        books.setNumber(account, "purchases", static_cast<double>(number));
        books.setText(unconsumed, product, receipt);
    };
    Ini books(memory.serialised());
    recordPayment(books);
    const Written written = file.store(books.serialised());
    if (written == Written::nothing) {
        showMessage("The purchase could not be recorded.#No money is charged.");
        return answers.push_back({product, false, {}});
    }
    // A payment that is on the disk is paid, even if it may not last: the next flush writes it again.
    recordPayment(memory);
    edited = edited || written != Written::whole;
    answers.push_back({product, true, receipt});
}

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
    if (!mendPayments()) return;
    file.setAside();
    edited = true;
}

/// A payment is kept under its product's name. One under a name that one damaged byte changed, or under another
/// heading because its own was damaged, is taken back. True when there was damage.
bool StandInDevice::mendPayments() {
    std::vector<std::string> ids;
    for (const Product& product : catalogue) ids.push_back(product.id);
    bool mended = rescueKeys(memory, unconsumed, ids);
    for (const std::string& section : memory.sections()) {
        if (section == unconsumed) continue;
        for (const std::string& key : memory.keys(section)) {
            if (std::ranges::count(ids, key) == 0 || memory.text(unconsumed, key)) continue;
            memory.setText(unconsumed, key, *memory.text(section, key));
            memory.erase(section, key);
            mended = true;
        }
    }
    return mended;
}

void StandInDevice::startPurchase(const std::string& product) {
    const auto found = std::ranges::find(catalogue, product, &Product::id);
    if (found == catalogue.end()) return answers.push_back({product, false, {}});
    dialogs.push_back({found->title + "##This is a test purchase.#No money is charged.", "Buy", "Cancel", product});
}

std::optional<PurchaseAnswer> StandInDevice::takePurchaseAnswer() {
    if (answers.empty()) return std::nullopt;
    PurchaseAnswer next = std::move(answers.front());
    answers.pop_front();
    return next;
}

void StandInDevice::restorePurchases() {
    answers.clear();
    for (const std::string& product : memory.keys(unconsumed)) {
        answers.push_back({product, true, memory.text(unconsumed, product).value_or("")});
    }
    answers.push_back({{}, false, {}});
}

void StandInDevice::consume(const std::string& product) { edit().erase(unconsumed, product); }

bool StandInDevice::signedIn() const { return memory.number(account, "signed in") == 1; }

void StandInDevice::signIn() {
    if (isPhone()) edit().setNumber(account, "signed in", 1);
}

void StandInDevice::postScore(const std::string& leaderboard, std::int64_t score) {
    if (posts.size() == postsKept) posts.erase(posts.begin()); // A long run would hold every night's.
    posts.push_back({leaderboard, score});
    if (score > storedCount(memory, bestScores, leaderboard)) {
        edit().setNumber(bestScores, leaderboard, static_cast<double>(score));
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
        const DateTime time = memory.number(section, "time").value_or(0);
        if (!section.starts_with(notificationPrefix) || time <= clock()) continue; // A phone would have delivered it.
        pending.push_back({section.substr(notificationPrefix.size()), memory.text(section, "title").value_or(""),
                           memory.text(section, "message").value_or(""), time});
    }
    return pending;
}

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
    if (file.retryDue() && file.store(memory.serialised()) == Written::whole) edited = false;
    return !edited;
}

Ini& StandInDevice::edit() {
    edited = true;
    file.retryNow();
    return memory;
}

} // namespace platform
