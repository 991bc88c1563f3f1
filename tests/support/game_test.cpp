/*
 * Starts sessions on in-memory storage for the fixture and turns what they leave behind, saved
 * keys and the last frame's draws, into plain values that a test can compare. A launch has to come
 * before the other members, because they reach through `session`, which is empty until then. What
 * saved() returns is read from `storage` and not from the running game, so a value shows up there
 * once the game has written it.
 */
#include "support/game_test.h"

#include "platform/sdl/fonts.h"

namespace game {

const std::string& firstStartProfile() {
    // Made once per test process, because a whole first start has to be loaded and flushed to get
    // the text.
    static const std::string firstStart = [] {
        MemoryStorage blank;
        DamageLog damage;
        SavedGlobals globals;
        Profile profile(blank, damage, globals);
        profile.load(0);
        if (!profile.flush()) throw std::runtime_error("a first start wrote nothing");
        Ini written(SavedFile::open(blank.files.at("config.ini")).text);
        written.erase("planets");
        return written.serialised();
    }();
    return firstStart;
}

void GameTest::launch(const Session::Options& options) {
    session.emplace(storage, options);
    step(seconds(1));
}

void GameTest::launchVeteran(const Keys& keys, const Session::Options& options) {
    const Keys veteran{{"version", 2},
                       {"tutorialstep", tutorialStep::finished},
                       {"tutorialmap1shown", 1},
                       {"tutorialmap2shown", 1},
                       {"tutorialmap3shown", 1},
                       {"tutorialcollectionshown", 1},
                       {"rateneveragainchecked", 1}};
    Ini profile(firstStartProfile());
    // The given keys are applied last and win: {"tutorialstep", 201} replaces the veteran's
    // finished step.
    for (const Keys* each : {&veteran, &keys}) {
        for (const auto& [key, value] : *each) profile.setNumber("game", key, value);
    }
    storage.files = {{"config.ini", profile.serialised()}};
    launch(options);
}

void GameTest::restart() {
    session->restart();
    step(seconds(1));
}

int GameTest::stepUntil(const std::function<bool()>& condition, int frameLimit) {
    int frames = 0;
    for (; !condition(); ++frames) {
        // Checked after the condition, so the frame that reaches the limit still counts: with a
        // limit of 2 the condition is tested after 0, 1 and 2 frames before this throws.
        if (frames == frameLimit) throw std::runtime_error("waited in vain in " + std::string(room()));
        step();
    }
    return frames;
}

std::optional<double> GameTest::saved(const std::string& key, const std::string& section) {
    return Ini(storage.read("config.ini").value_or("")).number(section, key);
}

std::vector<std::string> GameTest::texts() {
    std::vector<std::string> found;
    for (const Draw& draw : session->app().draws()) {
        if (const auto* text = std::get_if<TextDraw>(&draw)) found.push_back(text->text);
    }
    return found;
}

std::vector<const Sprite*> GameTest::spritesOverText(std::string_view beginning) {
    std::vector<const Sprite*> found;
    bool after = false;
    for (const Draw& draw : session->app().draws()) {
        const auto* text = std::get_if<TextDraw>(&draw);
        // Turns true at the first match and stays so; sprites drawn earlier lie behind that text
        // and are passed over.
        after = after || (text && text->text.starts_with(beginning));
        if (const auto* sprite = std::get_if<SpriteDraw>(&draw); sprite && after) found.push_back(sprite->sprite);
    }
    return found;
}

std::vector<SpriteDraw> GameTest::drawsOf(const Sprite& sprite) {
    std::vector<SpriteDraw> found;
    for (const Draw& draw : session->app().draws()) {
        if (const auto* each = std::get_if<SpriteDraw>(&draw); each && each->sprite == &sprite) found.push_back(*each);
    }
    return found;
}

int GameTest::timesPlayed(const Sound& sound) {
    return static_cast<int>(std::ranges::count(session->takeSounds(), &sound));
}

TextLayout layOutInRealFont(const TextDraw& text) {
    static sdl::Fonts fonts(assetFolder());
    return layOut(text, fonts);
}

} // namespace game
