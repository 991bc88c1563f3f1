/*
 * Feeds small damaged INI texts to takeBackKeys and checks what section "s" holds afterwards. The
 * tests go through mended, which reads the same text twice, as an Ini to be repaired and as raw
 * Lines to search, under the same rule for comments. It returns the whole section as a map, so a
 * stray name left behind fails a comparison just as a missing key does.
 */
#include "platform/repair/keys.h"

#include <gmock/gmock.h>

#include <map>

namespace platform::repair {
namespace {

using Keys = std::map<std::string, std::string>;
using namespace std::string_literals;

/// The keys of section "s" after taking back those of `names` from the damaged text.
Keys mended(const std::string& damaged, const std::vector<std::string>& names, Ini::Comments comments) {
    Ini ini(damaged, comments);
    takeBackKeys(ini, Lines(damaged, comments).of("s"), "s", names);
    Keys keys;
    for (const std::string& key : ini.keys("s")) keys[key] = *ini.text("s", key);
    return keys;
}

TEST(RepairKeys, EachDamageThatHidesAKeyGivesItBackAndLeavesNoStrayName) {
    const std::vector<std::string> names{"alpha", "beta", "gamma"};
    const Keys whole{{"alpha", "1"}, {"beta", "22"}, {"gamma", "333"}};
    const std::pair<const char*, std::string> cases[] = {
        {"a comment mark for its head", "#eta=22"},
        {"a comment mark before it", "; beta=22"},
        {"a blank for its head", " eta=22"},
        {"a byte changed inside", "bQta=22"},
        {"a byte for its last", "betQ=22"},
        {"its last byte lost", "bet=22"},
        {"a byte added at its head", "Xbeta=22"},
        {"a byte of its name made '='", "b=ta=22"},
        {"its '=' damaged", "beta#22"},
        {"its '=' made a line end", "beta\n22"},
        {"a line end in its name", "be\na=22"},
        {"the line end before it damaged", ""},
    };
    for (const Ini::Comments comments : {Ini::Comments::allowed, Ini::Comments::damage}) {
        for (const auto& [name, line] : cases) {
            SCOPED_TRACE(name);
            // The empty line marks the case where the line end after alpha's value became 'X':
            // "alpha=1Xbeta=22" must be split again into alpha 1 and beta 22.
            const std::string damaged =
                line.empty() ? "[s]\nalpha=1Xbeta=22\ngamma=333\n" : "[s]\nalpha=1\n" + line + "\ngamma=333\n";
            EXPECT_EQ(mended(damaged, names, comments), whole);
        }
    }
}

TEST(RepairKeys, NoKeyIsTakenFromAnotherKeysLine) {
    const std::vector<std::string> names{"rank", "score", "maxscore", "pop1", "pop2"};
    // "score" is also the tail of "maxscore", so it may be found behind the 'Y' but not made out
    // of "maxscore=9". In the third text "pop2=1" is one byte away from "pop1", yet it stays a
    // pop2: the later value 2 stands and pop1 remains missing.
    const std::pair<std::string, Keys> cases[] = {
        {"rank=5Xmaxscore=9\npop1=1\npop2=2\n", {{"rank", "5"}, {"maxscore", "9"}, {"pop1", "1"}, {"pop2", "2"}}},
        {"rank=5Xmaxscore=9Yscore=3\npop1=1\npop2=2\n",
         {{"rank", "5"}, {"score", "3"}, {"maxscore", "9"}, {"pop1", "1"}, {"pop2", "2"}}},
        {"rank=5\nscore=3\nmaxscore=9\npop2=1\npop2=2\n",
         {{"rank", "5"}, {"score", "3"}, {"maxscore", "9"}, {"pop2", "2"}}},
        {"rank=5\nscore=3\nmaxscoreX9\npop1=1\npop2=2\n",
         {{"rank", "5"}, {"score", "3"}, {"maxscore", "9"}, {"pop1", "1"}, {"pop2", "2"}}},
    };
    for (const auto& [lines, expected] : cases) {
        SCOPED_TRACE(lines);
        EXPECT_EQ(mended("[s]\n" + lines, names, Ini::Comments::allowed), expected);
    }
}

TEST(RepairKeys, OnlyTheSectionAskedForIsSearched) {
    EXPECT_EQ(mended("[s]\nalpha=1\n[t]\n#eta=22\n", {"alpha", "beta"}, Ini::Comments::allowed),
              (Keys{{"alpha", "1"}}));
}

TEST(RepairKeys, AHeadingBehindACommentMarkIsAHeadingOnlyWhereThereAreNoComments) {
    for (const char* heading : {"#s]", ";[s]"}) {
        SCOPED_TRACE(heading);
        // Where comments are allowed, alpha belongs to "t" and "s" stays empty.
        const std::string damaged = "[t]\nx=1\n"s + heading + "\nalpha=1\n";
        EXPECT_EQ(mended(damaged, {"alpha"}, Ini::Comments::damage), (Keys{{"alpha", "1"}}));
        EXPECT_EQ(mended(damaged, {"alpha"}, Ini::Comments::allowed), Keys{});
    }
}

} // namespace
} // namespace platform::repair
