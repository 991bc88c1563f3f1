#pragma once

#include "platform/clock.h"
#include "platform/ini.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The stand-in device's books, "device.ini": what they hold, the receipts that they give, and how books that are
// damaged, with no sound copy left, are read.
namespace platform::books {

inline constexpr auto account = "account";
inline constexpr auto unconsumed = "unconsumed purchases";
inline constexpr auto bestScores = "best scores";
inline constexpr std::string_view notificationPrefix = "notification ";

/// A stored count; a damaged one reads as the nearest that makes sense.
std::int64_t storedCount(const Ini& books, const std::string& section, const std::string& key);

/// The receipt of a payment: one word that names the product, the second and the number of the purchase, carries
/// random bits so that no other payment shares it whatever the clock and the books do, and ends in a check of all
/// that, so that no damaged byte goes unseen.
std::string receipt(const std::string& product, DateTime second, std::int64_t number, std::uint64_t randomBits);

/// Whether two receipts name one payment: the same word, or, for receipts that carry random bits, two that share
/// those bits or the check, as a receipt and one that a damage changed do, and no two payments ever.
bool samePayment(std::string_view receipt, std::string_view other);

/// Whether a text of the books reads whole, as SavedFile asks: only the books' own headings and keys, each value
/// one of its own. Where the game wrote the text, every payment's receipt is sound.
bool readsWhole(std::string_view text, const std::string* model, bool ours, const std::vector<std::string>& leaderboards);

/// Books that are damaged, with no sound copy left. Takes back each key that one damaged byte hid, from the text
/// `found` as it was read; sets each count, flag and time that does not read to what it reads as; and drops every
/// heading and key that would read otherwise once written. Names that are simply unknown stay as they are.
void mendBooks(Ini& books, std::string_view found, const std::vector<std::string>& leaderboards);

/// Of the same books, puts every payment under the product that it paid for, one a product. A sound receipt names
/// its product wherever it stands in `found`. A payment whose receipt is damaged goes by its key; one whose key is
/// damaged too goes to the dearest product that it may have been for, so that the player never gets less than was
/// paid. `products` are the products for sale, the cheapest first.
void mendPayments(Ini& books, std::string_view found, const std::vector<std::string>& products);

} // namespace platform::books
