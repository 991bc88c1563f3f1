#pragma once

#include "platform/clock.h"
#include "platform/ini.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The stand-in device's books, "device.ini": what they hold, the receipts that they give, and how a damaged copy
// is read. Each mend returns true when it found damage, and leaves books that read back as they are once written.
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

/// Takes back the keys of a heading or under a name that one damaged byte changed, or of a line whose end was
/// damaged, from their lines in the text `found`, as it was read; sets each count, flag and time that does not read
/// to what it reads as; and drops every heading and key that would read otherwise once written, for what the books
/// keep, they keep in their own form. The file as found has been copied aside. Names that are simply unknown stay as
/// they are.
bool mendBooks(Ini& books, std::string_view found, const std::vector<std::string>& leaderboards);

/// Puts every payment under the product that it paid for, one a product. A sound receipt names its product wherever
/// a damage put it, in the books or in the text `found`, as they were read. A payment whose receipt is damaged, or
/// from books that gave receipts without a name, goes by its key; where a damage leaves more than one product that
/// it may have been, it goes to the dearest, so that the player never gets less than was paid. `products` are the
/// products for sale, the cheapest first. It mends as mendBooks() does what a payment's line took with it.
bool mendPayments(Ini& books, std::string_view found, const std::vector<std::string>& products,
                  const std::vector<std::string>& leaderboards);

} // namespace platform::books
