#pragma once

#include "support/game_test.h"

namespace game {

/// A game whose profile the test edits between launches.
class ProfileFixture : public GameTest {
protected:
    using Texts = std::map<std::string, std::string>;

    std::string& file() { return storage.files["config.ini"]; }

    /// A player well into the game, with a value in most of the profile's kinds of key.
    void launchWellIntoTheGame() {
        launchVeteran({{"rank", 12},
                       {"storystep", 1251},
                       {"stardust", 345},
                       {"totalscore", 1234567},
                       {"fallenmoonpowerups", 3},
                       {"dailyprizenumber", 4},
                       {"soundon", 0}});
    }

    std::string savedText(const std::string& key, const std::string& section = "planets") {
        return Ini(file()).text(section, key).value_or("(absent)");
    }

    static Texts sectionOf(const std::string& text, const std::string& section) {
        const Ini ini(text);
        Texts found;
        for (const std::string& key : ini.keys(section)) found[key] = *ini.text(section, key);
        return found;
    }

    /// Changes keys of the file by hand, or removes those given as "(absent)", and starts again.
    void relaunchWith(const std::string& section, const Texts& changes) {
        Ini ini(SavedFile::open(file()).text);
        for (const auto& [key, value] : changes) {
            value == "(absent)" ? ini.erase(section, key) : ini.setText(section, key, value);
        }
        writeByHand("config.ini", ini.serialised());
        restart();
    }
};

} // namespace game
