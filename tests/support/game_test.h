#pragma once

#include "bots/plain_bot.h"
#include "platform/text_layout.h"
#include "ui/actor.h"

#include <gmock/gmock.h>

namespace game {

/// Section "game" as a first start writes it; the game writes every key of it from then on, so that a profile
/// without one of them is damaged.
const std::string& firstStartProfile();

/// A running game on files in memory, played through real frames.
class GameTest : public testing::Test {
protected:
    /// Keys of section "game".
    using Keys = std::map<std::string, double>;

    /// Starts on whatever the storage holds, and waits for the menu.
    void launch(const Session::Options& options = {});
    /// Starts with the tutorial finished and every tip seen, but for the keys given.
    void launchVeteran(const Keys& keys = {}, const Session::Options& options = {});
    /// Starts again on the same files, as after a crash, and waits for the menu.
    void restart();
    /// Puts a file in place as a player or a script would write it: without the game's seal and without its copy.
    void writeByHand(const std::string& name, const std::string& text) {
        storage.files[name] = text;
        storage.files.erase(SavedFile::copyOf(name));
    }

    Game& game() { return session->game(); }
    Globals& state() { return session->state(); }
    StandInDevice& device() { return session->device(); }
    std::string_view room() { return game().room().name; }

    void open(const Room& target) { game().open(target); }
    void step(int frames = 1) { session->step(frames); }
    /// Two frames: the press, and the release.
    void tap(Vec2 at) { session->tap(at); }
    void tap(const Instance& target) { session->tap(target); }
    template <class Kind> void tap() { tap(the<Kind>()); }
    void back() { session->send(Input::back()); }

    /// Runs frames until the condition holds, and returns how many. Throws if it never does.
    int stepUntil(const std::function<bool()>& condition, int frameLimit = 3000);
    template <class Kind> int waitFor() {
        return stepUntil([this] { return count<Kind>() > 0; });
    }

    template <class Kind> int count() { return game().count<Kind>(); }
    /// How many instances of these kinds have a box that overlaps the area.
    template <class... Kinds> int countOverlapping(const Rect& area) {
        int found = 0;
        const auto visit = [&](const Instance& each) { found += each.box().overlaps(area) ? 1 : 0; };
        ((std::ranges::for_each(game().all<Kinds>(), visit)), ...);
        return found;
    }
    /// The first of a kind. Throws if there is none.
    template <class Kind> Kind& the() {
        Kind* found = game().first<Kind>();
        if (!found) throw std::runtime_error(std::string(room()) + " has no " + typeid(Kind).name());
        return *found;
    }

    /// What "config.ini" holds now.
    std::optional<double> saved(const std::string& key, const std::string& section = "game");
    /// The last frame's texts, back to front.
    std::vector<std::string> texts();
    /// The last frame's draws of a sprite.
    std::vector<SpriteDraw> drawsOf(const Sprite& sprite);
    /// The last frame's sprites drawn after the first text that begins so; none when there is no such text.
    std::vector<const Sprite*> spritesOverText(std::string_view beginning);
    /// How often a sound has started since the last call.
    int timesPlayed(const Sound& sound);

    MemoryStorage storage;
    std::optional<Session> session;
};

/// A text as the real fonts lay it out.
TextLayout layOutInRealFont(const TextDraw& text);

} // namespace game
