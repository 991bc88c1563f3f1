/*
 * Runs a StandInDevice on storage in memory and checks that purchases, scores, sign-in and
 * notifications outlast relaunches, full storage and damaged files. The device holds changes in
 * memory until flush writes them to "device.ini"; building a new device over the same storage
 * reads them back. Answers to purchases and restores wait in the device and are taken one at a
 * time. The tests replace the stored files directly between launches to play the damage.
 */
#include "platform/stand_in_device.h"

#include <gmock/gmock.h>

#include <cmath>
#include <set>

namespace platform {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using namespace std::string_literals;

// Owns all that a device needs from outside, so a test can change the clock, the files or the free
// space under a running device and then launch a new one on them.
class StandInDeviceTest : public testing::Test {
protected:
    StandInDeviceTest() { switchOn(); }

    // Replaces any former device without flushing it, so unwritten changes are lost. The clock is
    // read from `now` at each call, which lets a test move time by assigning to it.
    void switchOn() {
        device.emplace(
            PlatformType::android, storage, damage, [this] { return now; },
            std::vector<StandInDevice::Leaderboard>{{"best", "Best night"}});
        device->registerProducts({{"gem", "A gem"}});
    }

    // A clean restart: what is in memory reaches the storage first. If the flush fails, the
    // assertion leaves only this helper, and the calling test goes on with the old device.
    void relaunch() {
        ASSERT_TRUE(device->flush());
        switchOn();
    }

    // Goes through a whole purchase and takes its answer, so nothing of it is left waiting for the
    // next takePurchaseAnswer. Where no answer waits, value() throws and the test fails.
    PurchaseAnswer buy(bool yes) {
        device->startPurchase("gem");
        device->answer(yes);
        return device->takePurchaseAnswer().value();
    }

    DateTime now = 1000;
    MemoryStorage storage;
    DamageLog damage;
    // Declared last and so destroyed first, while the storage, the log and the clock it was given
    // still exist.
    std::optional<StandInDevice> device;
};

TEST_F(StandInDeviceTest, APurchaseSaysThatItIsATestAndWaitsForItsAnswer) {
    device->startPurchase("gem");
    ASSERT_TRUE(device->dialog());
    EXPECT_THAT(*device->dialog(),
                FieldsAre(testing::AllOf(HasSubstr("A gem"), HasSubstr("test purchase"), HasSubstr("No money")), "Buy",
                          "Cancel", "gem"));
    // The open question holds the game up, and no answer exists until the player gives one.
    EXPECT_TRUE(device->pausedBySystem());
    EXPECT_FALSE(device->takePurchaseAnswer());

    device->answer(false);
    EXPECT_FALSE(device->pausedBySystem());
    EXPECT_FALSE(device->takePurchaseAnswer().value().paid);
    // An answer is handed out once; a second take finds nothing.
    EXPECT_FALSE(device->takePurchaseAnswer());
}

TEST_F(StandInDeviceTest, APaymentIsAnsweredAgainUntilItIsConsumed) {
    const PurchaseAnswer payment = buy(true);
    relaunch();
    device->restorePurchases();
    // A restore answers with each unconsumed payment under its first receipt, then with an end
    // marker.
    EXPECT_THAT(device->takePurchaseAnswer().value(), FieldsAre("gem", true, payment.receipt));
    EXPECT_TRUE(device->takePurchaseAnswer().value().endsRestore());

    // A consumption that cannot be written is written at a later flush.
    device->consume("gem");
    storage.full = true;
    EXPECT_FALSE(device->flush());
    storage.full = false;
    relaunch();
    device->restorePurchases();
    // Only the end marker comes: the consumption failed to be written once, stayed pending and
    // went out with the flush in relaunch.
    EXPECT_TRUE(device->takePurchaseAnswer().value().endsRestore());
    EXPECT_FALSE(device->takePurchaseAnswer());
    // Buying the same product again at the same clock time still gives a new receipt.
    EXPECT_NE(buy(true).receipt, payment.receipt);
}

TEST_F(StandInDeviceTest, APaymentThatCannotBeRecordedIsNotTaken) {
    storage.full = true;
    // The answer is unpaid and has no receipt, since a payment that no file holds could not be
    // restored after a restart.
    EXPECT_THAT(buy(true), FieldsAre("gem", false, ""));
    EXPECT_THAT(device->dialog()->text, HasSubstr("No money is charged"));
    storage.full = false;
    relaunch();
    device->restorePurchases();
    EXPECT_TRUE(device->takePurchaseAnswer().value().endsRestore());
    EXPECT_THAT(buy(true), FieldsAre("gem", true, testing::StartsWith("gem-1000-1-")));
}

TEST_F(StandInDeviceTest, TheBestScoreAndTheSignInLast) {
    device->signIn();
    device->postScore("best", 700);
    // The lower score comes second, so a device that kept the latest instead of the best would
    // show 300.
    device->postScore("best", 300);
    relaunch();
    EXPECT_TRUE(device->signedIn());
    device->showLeaderboards();
    EXPECT_THAT(device->dialog()->text, HasSubstr("Best night: 700"));
}

/// The profile keeps counts up to the largest whole number that a stored real holds exactly; so do the books.
TEST_F(StandInDeviceTest, ABestScoreIsKeptUpToTheBoundOfEveryCountAndReadsBackWhole) {
    for (const std::int64_t posted : {std::int64_t{2'000'000'000'000'000}, largestCount, largestCount + 5}) {
        SCOPED_TRACE(posted);
        // The files and the device both start afresh, or the best of an earlier round would hide
        // what this one posted.
        storage.files.clear();
        switchOn();
        device->postScore("best", posted);
        relaunch();
        EXPECT_TRUE(damage.take().empty()) << "what was written reads back whole";
        device->showLeaderboards();
        // A post above the bound is kept as the bound: largestCount + 5 shows as largestCount.
        EXPECT_THAT(device->dialog()->text, HasSubstr(": " + std::to_string(std::min(posted, largestCount))));
    }
}

TEST_F(StandInDeviceTest, OnlyTheLatestPostsAreKept) {
    constexpr int posted = 1000;
    for (int score = 1; score <= posted; ++score) device->postScore("best", score);
    ASSERT_EQ(device->posts.size(), StandInDevice::postsKept);
    // The oldest posts give way first. If 100 were kept of 1000, the front would hold 901 and the
    // back 1000.
    EXPECT_THAT(device->posts.front(), FieldsAre("best", posted - StandInDevice::postsKept + 1));
    EXPECT_THAT(device->posts.back(), FieldsAre("best", posted));
}

TEST_F(StandInDeviceTest, NotificationsLastUntilCancelledOrDue) {
    device->schedule({"soon", "Title", "Soon", 1500});
    device->schedule({"cancelled", "Title", "Never", 3000});
    // The ';' and '=' have meanings of their own in an INI file, so this text shows that values
    // come back from it unchanged.
    device->schedule({"late", "Title", "Come back; all = well!", 3000});
    device->cancelNotification("cancelled");
    // The clock passes 1500 before the launch, so "soon" is due and gone, while "late" at 3000
    // still waits.
    now = 2000;
    relaunch();
    EXPECT_THAT(device->pendingNotifications(),
                ElementsAre(FieldsAre("late", "Title", "Come back; all = well!", 3000)));
}

TEST_F(StandInDeviceTest, AHeadingThatOneByteDamagedCostsNothingForItsCopyHoldsIt) {
    const PurchaseAnswer payment = buy(true);
    device->postScore("best", 700);
    device->schedule({"soon", "Title", "Soon", 1500});
    ASSERT_TRUE(device->flush());
    const std::string whole = storage.files["device.ini"];
    // Each pair differs by a single byte, changed, lost or added, in the heading of one of the
    // three kinds of section.
    const std::pair<std::string, std::string> cases[] = {
        {"[best scores]", "[ est scores]"},
        {"[best scores]", "[best score]"},
        {"[best scores]", "[Xbest scores]"},
        {"[best scores]", "[bestXscores]"},
        {"[best scores]", "#best scores]"},
        {"[notification soon]", "[ otification soon]"},
        {"[notification soon]", "[Xnotification soon]"},
        {"[notification soon]", "[notificatioX soon]"},
        {"[unconsumed purchases]", "[unconsumed purchase]"},
    };
    for (const auto& [heading, damaged] : cases) {
        SCOPED_TRACE(damaged);
        std::string found = whole;
        found.replace(found.find(heading), heading.size(), damaged);
        // Assigning the whole map also drops the ".bak" of the round before, so the one found
        // below comes from this launch.
        storage.files = {{"device.ini", found}, {"device.ini.copy", whole}};
        switchOn();
        EXPECT_EQ(storage.files["device.ini.bak"], found);
        ASSERT_TRUE(device->flush());
        // The rewritten file equals the undamaged one byte for byte, so neither the misspelt
        // section nor a second copy of its keys has crept in.
        EXPECT_EQ(storage.files["device.ini"], whole);
        device->restorePurchases();
        EXPECT_THAT(device->takePurchaseAnswer().value(), FieldsAre("gem", true, payment.receipt));
        EXPECT_THAT(device->pendingNotifications(), ElementsAre(FieldsAre("soon", "Title", "Soon", 1500)));
        device->showLeaderboards();
        EXPECT_THAT(device->dialog()->text, HasSubstr("Best night: 700"));
    }
}

/// An ASCII text as an editor saves it in UTF-16, little end first.
std::string utf16(const std::string& text) {
    std::string bytes = "\xFF\xFE";
    // Appends two bytes a letter, the letter and then a zero: 'A' becomes 41 00. The braces make a
    // list of characters, so the zero is not taken for the end of a string.
    for (const char c : text) bytes += {c, '\0'};
    return bytes;
}

TEST_F(StandInDeviceTest, ADamagedFileKeepsAWaitingPaymentAndIsCopiedAsideBeforeItIsReplaced) {
    const PurchaseAnswer payment = buy(true);
    device->postScore("best", 700);
    device->schedule({"soon", "Title", "Soon", 1500});
    ASSERT_TRUE(device->flush());
    const std::string whole = storage.files["device.ini"];
    // The cut takes the last four bytes of the file, so a payment that stands ahead of the scores
    // is out of its reach.
    ASSERT_LT(whole.find(payment.receipt), whole.find("[best scores]"));

    const struct {
        const char* damage;
        std::string contents;
        bool copied;
    } cases[] = {
        {"cut short", whole.substr(0, whole.size() - 4), true},
        {"junk around the lines", "\x01\xfe[\n\0junk\n"s + whole + "\xff\0[[\n"s, true},
        // Not as the game wrote it, and its seal no longer reads as one: what it holds is kept all the same.
        {"UTF-16", utf16(whole), true},
    };
    for (const auto& [damage, contents, copied] : cases) {
        SCOPED_TRACE(damage);
        // No "device.ini.copy" is given here, so the payment and the score have to be recovered
        // from the damaged text itself.
        storage.files = {{"device.ini", contents}};
        switchOn();
        EXPECT_EQ(storage.files.contains("device.ini.bak"), copied);
        EXPECT_TRUE(!copied || storage.files["device.ini.bak"] == contents);
        // Reads back what the first launch rewrote, so the values must survive both the damaged
        // reading and the writing.
        relaunch();
        device->restorePurchases();
        EXPECT_THAT(device->takePurchaseAnswer().value(), FieldsAre("gem", true, payment.receipt));
        device->showLeaderboards();
        EXPECT_THAT(device->dialog()->text, HasSubstr("Best night: 700"));
    }
}

TEST_F(StandInDeviceTest, ADamagedFileReadsTheSameOnceItIsRewrittenAndIsToldOnce) {
    const std::string contents[] = {
        // A line that reads as a comment only once the heading before it is split from it.
        "[unconsumed purchases].;=\n[s]"s,
        "[unconsumed purchases].#gem=r1\n"s,
        "[unconsumed purchases]\n;gem=r1\n"s,
        // A byte order mark that is not at the start, until the blank line before it is gone.
        "\n\xEF\xBB\xBF[unconsumed purchases]d3="s,
    };
    for (const std::string& found : contents) {
        SCOPED_TRACE(found);
        storage.files = {{"device.ini", found}};
        // Empties the log, so that the count at the end covers this text alone.
        damage.take();
        std::vector<std::pair<std::string, std::string>> launches[2];
        std::string written[2];
        for (int launch = 0; launch < 2; ++launch) {
            // The first launch reads the damaged text, the second what the first one wrote. A text
            // that reads differently after its rewriting would show in the answers or in the file.
            if (launch == 0) switchOn();
            else relaunch();
            device->restorePurchases();
            while (const auto answer = device->takePurchaseAnswer())
                launches[launch].emplace_back(answer->product, answer->receipt);
            ASSERT_TRUE(device->flush());
            written[launch] = storage.files["device.ini"];
        }
        EXPECT_EQ(launches[0], launches[1]);
        EXPECT_EQ(written[0], written[1]);
        // One report over both launches, and no second file set aside: the rewritten file no
        // longer counts as damaged.
        EXPECT_EQ(damage.take().size(), 1U);
        EXPECT_FALSE(storage.files.contains("device.ini.bak2"));
    }
}

TEST_F(StandInDeviceTest, NoTwoPaymentsShareAReceiptWhateverTheClockAndTheFileDo) {
    std::set<std::string> receipts;
    // The clock stands still, runs back, falls below zero and is no number at all. As "device.ini"
    // is erased after each purchase too, a receipt cannot rely on either of them to be unique.
    for (const DateTime clock : {1000.0, 1000.0, 999.0, -5.0, std::nan("")}) {
        now = clock;
        const PurchaseAnswer payment = buy(true);
        // insert gives false in `second` when the set already holds the receipt.
        EXPECT_TRUE(receipts.insert(payment.receipt).second) << payment.receipt;
        device->consume("gem");
        storage.files.erase("device.ini"); // Lost, or never saved.
        switchOn();
    }
}

TEST_F(StandInDeviceTest, ASaveThatKeepsFailingIsTriedEverySoOftenAndAtOnceForSomethingNew) {
    storage.full = true;
    device->signIn();
    EXPECT_FALSE(device->flush());
    storage.tries = 0;
    constexpr int flushes = 600; // Ten seconds of frames, each of which flushes twice.
    for (int i = 0; i < flushes; ++i) EXPECT_FALSE(device->flush());
    // With 600 flushes the storage may be tried at most 29 times, and at least 4. The others
    // return false without touching it.
    EXPECT_LT(storage.tries, flushes / 20);
    EXPECT_GT(storage.tries, 3) << "it still tries";

    const int tries = storage.tries;
    device->postScore("best", 5);
    EXPECT_FALSE(device->flush());
    // The new score ends the wait for one attempt, exactly one more than before.
    EXPECT_EQ(storage.tries, tries + 1) << "something new is tried at once";

    storage.full = false;
    // Ends the wait as well, so that the next flush writes at once although nothing new has come.
    device->retry();
    EXPECT_TRUE(device->flush()) << "as at the close";
    EXPECT_THAT(storage.files["device.ini"], HasSubstr("signed in"));
}

TEST_F(StandInDeviceTest, AnEmptyAddressOpensNothing) {
    device->openAddress("");
    device->openAddress("https://example.org");
    EXPECT_THAT(device->opened, ElementsAre("https://example.org"));
}

} // namespace
} // namespace platform
