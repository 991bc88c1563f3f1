#include "platform/repair/books.h"

#include "platform/repair/keys.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace platform::books {
namespace {

constexpr std::size_t hexDigits = 16;
/// Each pass drops what the one before it made read otherwise; a few are all that damage needs.
constexpr int mostPasses = 32;

bool isCount(const Ini& books, const std::string& section, const std::string& key) {
    const double count = books.number(section, key).value_or(-1);
    return count >= 0 && count <= static_cast<double>(largestCount) && count == std::floor(count);
}

/// Books of older games give receipts of any one word of printable characters.
bool isWord(std::string_view receipt) {
    return !receipt.empty() && std::ranges::all_of(receipt, [](char c) { return c > ' ' && c <= '~'; });
}

bool isHex(std::string_view field) {
    return field.size() == hexDigits &&
           std::ranges::all_of(field, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string hex(std::uint64_t value) {
    std::string digits(hexDigits, '0');
    for (std::size_t i = hexDigits; i-- > 0; value >>= 4) digits[i] = "0123456789abcdef"[value & 0xF];
    return digits;
}

/// The random bits and the check of a receipt: its fields of sixteen hex digits.
std::vector<std::string_view> marksOf(std::string_view receipt) {
    std::vector<std::string_view> marks;
    for (std::size_t start = 0; start <= receipt.size();) {
        const std::size_t end = std::min(receipt.find('-', start), receipt.size());
        if (isHex(receipt.substr(start, end - start))) marks.push_back(receipt.substr(start, end - start));
        start = end + 1;
    }
    return marks;
}

/// One byte changed, added or lost, anywhere.
bool oneByteOff(std::string_view a, std::string_view b) {
    if (a.size() < b.size()) std::swap(a, b);
    if (a.size() - b.size() > 1) return false;
    const auto differ = std::ranges::mismatch(a, b);
    const auto at = static_cast<std::size_t>(differ.in1 - a.begin());
    return a.substr(at + 1) == b.substr(at + (a.size() == b.size() ? 1 : 0));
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

bool isSoundReceipt(std::string_view value, std::string_view product) { return receiptAt(value, 0, product) == value; }

/// Calls `found` with every sound receipt in a text, and the index of the product that it names.
template <class Found>
void forEachSoundReceipt(std::string_view text, const std::vector<std::string>& products, const Found& found) {
    for (std::size_t i = 0; i < products.size(); ++i) {
        for (std::size_t at = text.find(products[i]); at != std::string_view::npos;
             at = text.find(products[i], at + 1)) {
            if (const std::optional<std::string> sound = receiptAt(text, at, products[i])) found(*sound, i);
        }
    }
}

/// Takes back from the lines as found the keys of `names` that one damaged byte hid from `section`.
void takeBack(Ini& books, const std::map<std::string, repair::Lines>& lines, const std::string& section,
              const std::vector<std::string>& names) {
    const auto found = lines.find(section);
    const auto lacking = [&](const std::string& name) { return !books.text(section, name); };
    if (found != lines.end() && std::ranges::any_of(names, lacking)) {
        repair::takeBackKeys(books, found->second, section, names);
    }
}

/// Sets each count, flag and time that does not read to what it reads as.
void mendValues(Ini& books) {
    const auto mendCount = [&](const std::string& section, const std::string& key) {
        if (books.text(section, key) && !isCount(books, section, key)) {
            books.setNumber(section, key, static_cast<double>(storedCount(books, section, key)));
        }
    };
    mendCount(account, "purchases");
    for (const std::string& board : books.keys(bestScores)) mendCount(bestScores, board);
    // Not signed in, rather than missing, so that no other key is taken for it.
    const std::optional<double> signedIn = books.number(account, "signed in");
    if (books.text(account, "signed in") && signedIn != 1 && signedIn != 0) books.setNumber(account, "signed in", 0);
    for (const std::string& section : books.sections()) {
        if (section.starts_with(notificationPrefix) && books.text(section, "time") && !books.number(section, "time")) {
            books.setNumber(section, "time", 0); // Long delivered.
        }
    }
}

/// Drops every heading and key that would read otherwise once written.
void keepWhatReadsBack(Ini& books) {
    for (int pass = 0, dropping = 1; pass < mostPasses && dropping; ++pass) {
        const std::string text = books.serialised();
        const Ini again(text, Ini::Comments::damage);
        if (again.serialised() == text) return; // It reads back as it is written, to the byte.
        const std::vector<std::string> sections = again.sections();
        const std::set<std::string> kept(sections.begin(), sections.end());
        dropping = 0;
        for (const std::string& section : books.sections()) {
            if (!kept.contains(section)) {
                books.erase(section);
                dropping = 1;
                continue;
            }
            for (const std::string& key : books.keys(section)) {
                if (again.text(section, key) == books.text(section, key)) continue;
                books.erase(section, key);
                dropping = 1;
            }
        }
    }
}

/// A damaged receipt as one word, the same at every launch.
std::string asWord(std::string value) {
    const auto unprintable = [](char c) { return c <= ' ' || c > '~'; };
    std::ranges::replace_if(value, unprintable, '?');
    return value.empty() ? "?" : value;
}

struct Payment {
    std::string receipt;
    std::vector<std::size_t> products; ///< What it may have paid for, by index, the cheapest first.
};

} // namespace

std::int64_t storedCount(const Ini& books, const std::string& section, const std::string& key) {
    return static_cast<std::int64_t>(
        std::clamp(books.number(section, key).value_or(0), 0.0, static_cast<double>(largestCount)));
}

std::string receipt(const std::string& product, DateTime second, std::int64_t number, std::uint64_t randomBits) {
    const double whole = std::isfinite(second) ? std::clamp(std::floor(second), 0.0, double(largestCount)) : 0;
    const std::string body = product + "-" + std::to_string(static_cast<std::int64_t>(whole)) + "-" +
                             std::to_string(number) + "-" + hex(randomBits);
    return body + "-" + hex(checksum(body));
}

bool samePayment(std::string_view receipt, std::string_view other) {
    if (receipt == other) return true;
    const std::vector<std::string_view> marks = marksOf(receipt);
    const std::vector<std::string_view> others = marksOf(other);
    if (marks.empty() && others.empty()) return false; // An older game's receipts: only the same word is the same.
    const auto shared = [&](std::string_view mark) { return std::ranges::count(others, mark) > 0; };
    return std::ranges::any_of(marks, shared) || oneByteOff(receipt, other);
}

bool readsWhole(const Ini& books, const std::string* model, bool ours, const std::vector<std::string>& leaderboards) {
    if (books.damaged()) return false;
    const auto only = [&](const std::string& section, const std::vector<std::string>& names) {
        return std::ranges::all_of(books.keys(section),
                                   [&](const std::string& key) { return std::ranges::count(names, key) > 0; });
    };
    for (const std::string& section : books.sections()) {
        const std::vector<std::string> keys = books.keys(section);
        if (section == account) {
            const std::optional<double> signedIn = books.number(account, "signed in");
            const bool flag = !books.text(account, "signed in") || signedIn == 0 || signedIn == 1;
            const bool count = !books.text(account, "purchases") || isCount(books, account, "purchases");
            if (!only(account, {"purchases", "signed in"}) || !flag || !count) return false;
        } else if (section == bestScores) {
            const auto sound = [&](const std::string& key) { return isCount(books, section, key); };
            if (!only(bestScores, leaderboards) || !std::ranges::all_of(keys, sound)) return false;
        } else if (section == unconsumed) {
            const auto sound = [&](const std::string& key) {
                const std::string value = *books.text(section, key);
                return ours || model ? isSoundReceipt(value, key) : isWord(value);
            };
            if (!std::ranges::all_of(keys, sound)) return false;
        } else if (section.starts_with(notificationPrefix)) {
            const bool time = !books.text(section, "time") || books.number(section, "time");
            if (!only(section, {"title", "message", "time"}) || !time) return false;
        } else {
            return false;
        }
    }
    if (!model) return true;
    const Ini copy(*model, Ini::Comments::damage);
    for (const std::string& section : copy.sections()) {
        for (const std::string& key : copy.keys(section)) {
            if (!books.text(section, key)) return false;
        }
    }
    return true;
}

FoundLines linesOf(std::string_view found) { return repair::Lines(found, Ini::Comments::damage).bySection(); }

void mendBooks(Ini& books, const FoundLines& lines, const std::vector<std::string>& leaderboards) {
    takeBack(books, lines, account, {"purchases", "signed in"});
    takeBack(books, lines, bestScores, leaderboards);
    for (const std::string& section : books.sections()) {
        if (section.starts_with(notificationPrefix)) takeBack(books, lines, section, {"title", "message", "time"});
    }
    mendValues(books);
    keepWhatReadsBack(books);
}

void mendPayments(Ini& books, std::string_view found, const FoundLines& lines,
                  const std::vector<std::string>& products) {
    const std::vector<std::string> dearestFirst(products.rbegin(), products.rend());
    takeBack(books, lines, unconsumed, dearestFirst);

    // Every sound receipt is a payment of the product that it names, wherever it stands: those under their own name
    // first, so that a receipt where it belongs is never put out of its place by a stray one.
    std::vector<Payment> payments;
    std::set<std::string> sound;
    const auto note = [&](const std::string& receipt, std::size_t product) {
        if (sound.insert(receipt).second) payments.push_back({receipt, {product}});
    };
    for (std::size_t i = 0; i < products.size(); ++i) {
        const std::optional<std::string> own = books.text(unconsumed, products[i]);
        if (own && isSoundReceipt(*own, products[i])) note(*own, i);
    }
    forEachSoundReceipt(readableText(std::string(found)), products, note);

    // A payment whose receipt is damaged goes by its key, or, where that is damaged too, may be any product that
    // one damaged byte makes of its key or of the head of its receipt. A receipt that shares its random bits or its
    // check with a sound one is that payment, damaged.
    std::set<std::string_view> marks;
    for (const std::string& receipt : sound) {
        for (const std::string_view mark : marksOf(receipt)) marks.insert(mark);
    }
    for (const std::string& key : books.keys(unconsumed)) {
        const std::string value = *books.text(unconsumed, key);
        const std::vector<std::string_view> its = marksOf(value);
        if (std::ranges::any_of(its, [&](std::string_view mark) { return marks.contains(mark); })) continue;
        bool holdsSound = false;
        forEachSoundReceipt(value, products, [&](const std::string&, std::size_t) { holdsSound = true; });
        if (holdsSound) continue;
        std::vector<std::size_t> mayBe;
        const auto own = std::ranges::find(products, key);
        for (std::size_t i = 0; i < products.size(); ++i) {
            const bool near = repair::oneByteFrom(key, products[i]) || value.starts_with(products[i] + "-");
            if (own == products.end() ? near : key == products[i]) mayBe.push_back(i);
        }
        if (mayBe.empty()) {
            for (std::size_t i = 0; i < products.size(); ++i) mayBe.push_back(i);
        }
        payments.push_back({asWord(value), std::move(mayBe)});
    }

    // One payment a product: each goes to the dearest that it may have been for that is free, or else, but for a
    // sound receipt, which names its own, to the dearest that is free.
    std::vector<std::optional<std::string>> placed(products.size());
    for (const Payment& payment : payments) {
        const bool isSound = sound.contains(payment.receipt);
        std::optional<std::size_t> slot;
        for (auto each = payment.products.rbegin(); each != payment.products.rend() && !slot; ++each) {
            if (!placed[*each]) slot = *each;
        }
        for (std::size_t i = products.size(); i-- > 0 && !slot && !isSound;) {
            if (!placed[i]) slot = i;
        }
        if (slot) placed[*slot] = payment.receipt;
    }

    // Every line that holds a payment is taken out, and the payments put back where they belong.
    bool moved = !books.keys(unconsumed).empty();
    books.erase(unconsumed);
    for (const std::string& section : books.sections()) {
        for (const std::string& key : books.keys(section)) {
            bool holds = false;
            forEachSoundReceipt(
                key + "=" + *books.text(section, key), products,
                [&](const std::string& receipt, std::size_t) { holds = holds || sound.contains(receipt); });
            if (holds) books.erase(section, key);
            moved = moved || holds;
        }
    }
    for (std::size_t i = 0; i < products.size(); ++i) {
        if (placed[i]) books.setText(unconsumed, products[i], *placed[i]);
    }
    // The rest was mended when the books were read.
    if (moved) keepWhatReadsBack(books);
}

} // namespace platform::books
