#include "platform/repair/books.h"

#include "platform/repair/keys.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace platform::books {
namespace {

constexpr double mostCount = 1e15;
/// Each pass mends what the one before it left, as a key whose value it took back; a few are all that damage needs.
constexpr int mostPasses = 32;

bool isCount(const Ini& books, const std::string& section, const std::string& key) {
    const double count = books.number(section, key).value_or(-1);
    return count >= 0 && count <= mostCount && count == std::floor(count);
}

/// Books of older games give receipts of any one word of printable characters.
bool isReceipt(std::string_view receipt) {
    return !receipt.empty() && std::ranges::all_of(receipt, [](char c) { return c > ' ' && c <= '~'; });
}

/// The heading that one damaged byte made into this one, or empty: one byte changed, or one added or lost at either
/// end; or, for a notification, whose end is its name, one changed, added or lost at its start.
std::string meantHeading(const std::string& section) {
    for (const std::string_view name : {account, unconsumed, bestScores}) {
        if (section == name) return {};
        if (repair::oneByteFrom(section, name)) return std::string(name);
    }
    const std::size_t prefix = notificationPrefix.size();
    if (section.starts_with(notificationPrefix)) return {};
    if (section.size() > prefix &&
        repair::oneByteApart(std::string_view(section).substr(0, prefix), notificationPrefix)) {
        return std::string(notificationPrefix) + section.substr(prefix);
    }
    if (section.size() > prefix && section.substr(1).starts_with(notificationPrefix)) return section.substr(1);
    if (section.size() >= prefix && section.starts_with(notificationPrefix.substr(1))) {
        return std::string(notificationPrefix) + section.substr(prefix - 1);
    }
    return {};
}

/// The lines of a text of the books, as found or as they stand, under the heading that each was meant to stand under.
class Found {
public:
    explicit Found(std::string_view text) : byHeading(repair::Lines(text, Ini::Comments::damage).bySection()) {
        for (const auto& [heading, lines] : byHeading) {
            const std::string meant = meantHeading(heading);
            meantFor[meant.empty() ? heading : meant].push_back(&lines);
        }
    }
    Found(const Found&) = delete;
    Found& operator=(const Found&) = delete;

    /// Takes back the keys of `names` that one damaged byte hid from `section`, under its heading or under one that
    /// a damaged byte made of it. True when it did.
    bool takeBack(Ini& books, const std::string& section, const std::vector<std::string>& names) const {
        const auto found = meantFor.find(section);
        const auto lacking = [&](const std::string& name) { return !books.text(section, name); };
        if (found == meantFor.end() || std::ranges::none_of(names, lacking)) return false;
        bool tookBack = false;
        for (const repair::Lines* lines : found->second) {
            tookBack = repair::takeBackKeys(books, *lines, section, names) || tookBack;
        }
        return tookBack;
    }

private:
    std::map<std::string, repair::Lines> byHeading;
    std::map<std::string, std::vector<const repair::Lines*>> meantFor;
};

/// Takes back what one damaged byte hid from the books' keys, from the lines given.
bool takeBackNames(Ini& books, const Found& lines, const std::vector<std::string>& leaderboards) {
    bool tookBack = lines.takeBack(books, account, {"purchases", "signed in"});
    tookBack = lines.takeBack(books, bestScores, leaderboards) || tookBack;
    for (const std::string& section : books.sections()) {
        if (section.starts_with(notificationPrefix)) {
            tookBack = lines.takeBack(books, section, {"title", "message", "time"}) || tookBack;
        }
    }
    return tookBack;
}

using Entries = std::set<std::tuple<std::string, std::string, std::string>>;

Entries entriesOf(const Ini& books) {
    Entries entries;
    for (const std::string& section : books.sections()) {
        for (const std::string& key : books.keys(section)) entries.emplace(section, key, *books.text(section, key));
    }
    return entries;
}

constexpr std::size_t hexDigits = 16;

std::string hex(std::uint64_t value) {
    std::string digits(hexDigits, '0');
    for (std::size_t i = hexDigits; i-- > 0; value >>= 4) digits[i] = "0123456789abcdef"[value & 0xF];
    return digits;
}

/// The sound receipt of the product that begins at `at`, if there is one.
std::optional<std::string> receiptAt(std::string_view text, std::size_t at, std::string_view product) {
    if (text.substr(at, product.size()) != product) return std::nullopt;
    std::size_t end = at + product.size();
    const auto field = [&](bool decimal) {
        if (end >= text.size() || text[end] != '-') return false;
        const std::size_t start = ++end;
        const auto digit = [&](char c) { return (c >= '0' && c <= '9') || (!decimal && c >= 'a' && c <= 'f'); };
        while (end < text.size() && end - start < (decimal ? 20 : hexDigits) && digit(text[end])) ++end;
        return decimal ? end > start : end - start == hexDigits;
    };
    if (!field(true) || !field(true) || !field(false)) return std::nullopt;
    const std::size_t body = end;
    if (!field(false) || text.substr(body + 1, hexDigits) != hex(checksum(text.substr(at, body - at)))) {
        return std::nullopt;
    }
    return std::string(text.substr(at, end - at));
}

struct Payment {
    std::string receipt;
    std::vector<std::size_t> products; ///< What it may have paid for, by index, the cheapest first.
};

/// The products that a payment whose receipt is not sound was for: the one under which it stands, or else those that
/// its receipt names, or else those that one damaged byte may have made into its name or into the one in its receipt.
std::vector<std::size_t> productsOf(const std::string& key, const std::string& value,
                                    const std::vector<std::string>& products) {
    const auto own = std::ranges::find(products, key);
    if (own != products.end()) return {static_cast<std::size_t>(own - products.begin())};
    std::vector<std::size_t> named;
    std::vector<std::size_t> near;
    for (std::size_t i = 0; i < products.size(); ++i) {
        const std::string& product = products[i];
        if (value.starts_with(product + "-")) named.push_back(i);
        const bool cut = key.size() + 1 == product.size() && product.starts_with(key); // A last byte made blank.
        const bool changed = repair::oneByteApart(key, product) ||
                             repair::oneByteApart(value.substr(0, product.size() + 1), product + "-");
        if (cut || changed) near.push_back(i);
    }
    return named.empty() ? near : named;
}

} // namespace

std::int64_t storedCount(const Ini& books, const std::string& section, const std::string& key) {
    return static_cast<std::int64_t>(std::clamp(books.number(section, key).value_or(0), 0.0, mostCount));
}

std::string receipt(const std::string& product, DateTime second, std::int64_t number, std::uint64_t randomBits) {
    const double whole = std::isfinite(second) ? std::clamp(std::floor(second), 0.0, mostCount) : 0;
    const std::string body = product + "-" + std::to_string(static_cast<std::int64_t>(whole)) + "-" +
                             std::to_string(number) + "-" + hex(randomBits);
    return body + "-" + hex(checksum(body));
}

namespace {

/// Takes back the keys of a heading or under a name that one damaged byte changed, or of a line whose end was
/// damaged.
bool mendNames(Ini& books, const Found* found, const std::vector<std::string>& leaderboards) {
    bool mended = false;
    for (const std::string& section : books.sections()) {
        const std::string meant = meantHeading(section);
        if (meant.empty()) continue;
        for (const std::string& key : books.keys(section)) {
            if (!books.text(meant, key)) books.setText(meant, key, *books.text(section, key));
        }
        books.erase(section);
        mended = true;
    }
    // The lines as found once, before any mend moves one; then, at every pass, the books as they stand, where a mend
    // may have moved a damaged line under a heading that it put right.
    if (found) mended = takeBackNames(books, *found, leaderboards) || mended;
    mended = takeBackNames(books, Found(books.serialised()), leaderboards) || mended;
    return mended;
}

/// Sets each count, flag and time that does not read to what it reads as.
bool mendValues(Ini& books) {
    bool mended = false;
    const auto mendCount = [&](const std::string& section, const std::string& key) {
        if (!books.text(section, key) || isCount(books, section, key)) return;
        books.setNumber(section, key, static_cast<double>(storedCount(books, section, key)));
        mended = true;
    };
    mendCount(account, "purchases");
    for (const std::string& board : books.keys(bestScores)) mendCount(bestScores, board);
    // Not signed in, rather than missing, so that no other key is taken for it.
    const std::optional<double> signedIn = books.number(account, "signed in");
    if (books.text(account, "signed in") && signedIn != 1 && signedIn != 0) {
        books.setNumber(account, "signed in", 0);
        mended = true;
    }
    for (const std::string& section : books.sections()) {
        if (!section.starts_with(notificationPrefix) || !books.text(section, "time") || books.number(section, "time")) {
            continue;
        }
        books.setNumber(section, "time", 0); // Long delivered.
        mended = true;
    }
    return mended;
}

/// Drops every heading and key that would read otherwise once written.
bool keepWhatReadsBack(Ini& books) {
    bool dropped = false;
    bool dropping = true;
    for (int pass = 0; pass < mostPasses && dropping; ++pass) {
        const Ini again(books.serialised(), Ini::Comments::damage);
        const std::vector<std::string> sections = again.sections();
        dropping = false;
        for (const std::string& section : books.sections()) {
            if (std::ranges::count(sections, section) == 0) {
                books.erase(section);
                dropping = true;
                continue;
            }
            for (const std::string& key : books.keys(section)) {
                if (again.text(section, key) == books.text(section, key)) continue;
                books.erase(section, key);
                dropping = true;
            }
        }
        dropped = dropped || dropping;
    }
    return dropped;
}

bool holdsReceipt(std::string_view text, const std::vector<Payment>& payments) {
    return std::ranges::any_of(payments,
                               [&](const Payment& each) { return text.find(each.receipt) != std::string_view::npos; });
}

/// A value that a damaged byte cut from the front of a sound receipt, as where a line end took the place of its '=':
/// what is left holds the receipt's random bits and its check, and so is that payment.
bool isTailOfReceipt(std::string_view value, const std::vector<Payment>& payments) {
    return value.size() > 2 * (hexDigits + 1) &&
           std::ranges::any_of(payments, [&](const Payment& each) { return each.receipt.ends_with(value); });
}

bool hasReceipt(const std::vector<Payment>& payments, const std::string& receipt) {
    return std::ranges::find(payments, receipt, &Payment::receipt) != payments.end();
}

/// Every sound receipt, in the text as found, where a damaged line end or heading may have hidden it from the books,
/// and in the books, which read text of other encodings.
std::vector<Payment> soundPayments(const Ini& books, std::string_view found, const std::vector<std::string>& products) {
    std::vector<Payment> payments;
    const auto findIn = [&](std::string_view text) {
        for (std::size_t i = 0; i < products.size(); ++i) {
            for (std::size_t at = text.find(products[i]); at != std::string_view::npos;
                 at = text.find(products[i], at + 1)) {
                const std::optional<std::string> sound = receiptAt(text, at, products[i]);
                if (sound && !hasReceipt(payments, *sound)) payments.push_back({*sound, {i}});
            }
        }
    };
    findIn(found);
    for (const std::string& section : books.sections()) {
        findIn(section);
        for (const std::string& key : books.keys(section)) findIn(key + "=" + *books.text(section, key));
    }
    return payments;
}

/// Takes out of the books every line of a payment: a line that holds a sound receipt, wherever it stands, and every
/// other line under the payments' heading or under a product's name. Returns those whose receipts are not sound, and
/// keeps those of other products in `unknown`.
std::vector<Payment> takeOutPayments(Ini& books, std::string_view found, const std::vector<std::string>& products,
                                     const std::vector<Payment>& sound,
                                     std::vector<std::pair<std::string, std::string>>& unknown) {
    std::vector<Payment> damaged;
    for (const std::string& section : books.sections()) {
        if (holdsReceipt(section, sound)) {
            books.erase(section);
            continue;
        }
        for (const std::string& key : books.keys(section)) {
            const std::string value = *books.text(section, key);
            const bool holdsSound = holdsReceipt(key + "=" + value, sound) || isTailOfReceipt(value, sound);
            if (!holdsSound && section != unconsumed && std::ranges::count(products, key) == 0) continue;
            books.erase(section, key);
            if (holdsSound) continue;
            std::vector<std::size_t> paidFor = productsOf(key, value, products);
            if (paidFor.empty()) {
                unknown.emplace_back(key, value);
                continue;
            }
            // A receipt that is lost is given one that is the same at every launch on these books.
            const std::string where = section == unconsumed ? "" : section + "\n";
            const std::string mark = "restored-" + std::to_string(checksum(std::string(found) + "\n" + where + key));
            const std::string kept = isReceipt(value) ? value : mark;
            if (!hasReceipt(sound, kept) && !hasReceipt(damaged, kept)) damaged.push_back({kept, std::move(paidFor)});
        }
    }
    return damaged;
}

/// The payments of books that gave receipts without a name, on lines whose '=' was damaged: the books lost those
/// lines, but each still begins with its product's name.
std::vector<Payment> paymentsWithoutEquals(std::string_view found, const std::vector<std::string>& products,
                                           const std::vector<Payment>& sound, const std::vector<Payment>& others) {
    std::vector<Payment> payments;
    for (std::size_t start = 0; start < found.size();) {
        const std::size_t end = std::min(found.find_first_of("\r\n", start), found.size());
        std::string_view line = found.substr(start, end - start);
        start = end + 1;
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        line = line.substr(0, line.find_last_not_of(" \t") + 1);
        if (line.find('=') != std::string_view::npos || holdsReceipt(line, sound)) continue;
        for (std::size_t i = 0; i < products.size(); ++i) {
            if (line.size() <= products[i].size() + 1 || !line.starts_with(products[i])) continue;
            const std::string kept(line.substr(products[i].size() + 1));
            const bool known = hasReceipt(others, kept) || isTailOfReceipt(kept, sound);
            if (isReceipt(kept) && !known && !hasReceipt(payments, kept)) {
                payments.push_back({kept, {i}});
            }
        }
    }
    return payments;
}

/// One pass of mendPayments(). True when it changed anything.
bool placePayments(Ini& books, std::string_view found, const Found* lines, const std::vector<std::string>& products) {
    const Entries before = entriesOf(books);

    // A payment whose name or line end was damaged goes under its own name, or where more than one product is near
    // it, under the dearest that is missing, so that the player never gets less than was paid.
    const std::vector<std::string> dearestFirst(products.rbegin(), products.rend());
    if (lines) lines->takeBack(books, unconsumed, dearestFirst);
    Found(books.serialised()).takeBack(books, unconsumed, dearestFirst);

    const std::vector<Payment> sound = soundPayments(books, found, products);
    std::vector<std::pair<std::string, std::string>> unknown;
    std::vector<Payment> payments = sound;
    const std::vector<Payment> damaged = takeOutPayments(books, found, products, sound, unknown);
    payments.insert(payments.end(), damaged.begin(), damaged.end());
    const std::vector<Payment> lost = paymentsWithoutEquals(found, products, sound, payments);
    payments.insert(payments.end(), lost.begin(), lost.end());

    // One payment a product: each goes to the dearest that it may have been for, or else to the next dearer one that
    // is free, and only when none is to the dearest that is free.
    std::vector<std::optional<std::string>> placed(products.size());
    for (const Payment& payment : payments) {
        const std::size_t dearest = payment.products.back();
        std::optional<std::size_t> slot;
        for (std::size_t i = dearest; i < products.size() && !slot; ++i) {
            if (!placed[i]) slot = i;
        }
        for (std::size_t i = dearest; i-- > 0 && !slot;) {
            if (!placed[i]) slot = i;
        }
        if (slot) placed[*slot] = payment.receipt;
    }
    for (std::size_t i = 0; i < products.size(); ++i) {
        if (placed[i]) books.setText(unconsumed, products[i], *placed[i]);
    }
    for (const auto& [key, value] : unknown) books.setText(unconsumed, key, value); // Kept as they stand.
    return entriesOf(books) != before;
}

/// One pass of every mend but the payments'. True when it changed anything.
bool mendOnce(Ini& books, const Found* found, const std::vector<std::string>& leaderboards) {
    const bool names = mendNames(books, found, leaderboards);
    const bool values = mendValues(books);
    return keepWhatReadsBack(books) || names || values;
}

} // namespace

// Each pass may leave what the next takes back: a key that the value of another hid, a payment that a line end joined
// to one that moved, a key that a payment's line took with it, or a line that reads otherwise once one before it has
// moved.

bool mendBooks(Ini& books, std::string_view found, const std::vector<std::string>& leaderboards) {
    const Found lines(found);
    bool mended = false;
    for (int pass = 0; pass < mostPasses && mendOnce(books, pass == 0 ? &lines : nullptr, leaderboards); ++pass) {
        mended = true;
    }
    return mended;
}

bool mendPayments(Ini& books, std::string_view found, const std::vector<std::string>& products,
                  const std::vector<std::string>& leaderboards) {
    const Found lines(found);
    bool mended = false;
    for (int pass = 0; pass < mostPasses; ++pass) {
        const Found* asFound = pass == 0 ? &lines : nullptr;
        const bool placed = placePayments(books, found, asFound, products);
        if (!mendOnce(books, asFound, leaderboards) && !placed) break;
        mended = true;
    }
    return mended;
}

} // namespace platform::books
