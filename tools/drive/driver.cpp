/*
 * Lets another program play the game over a pair of text streams: each command is a line, and each
 * gets one line of JSON back. serve() reads and writes, reply() splits a line into words and turns
 * exceptions into error replies, and run() picks the handler by name and number of arguments.
 * Commands that play the game answer with its state afterwards, and the others describe what is
 * there or save a picture. The session lives on between commands, so their order matters.
 */
#include "drive/driver.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>

namespace game {
namespace {

// The whole word must be the number: "5x" stops early and is refused, as is "+5", since from_chars
// takes no plus sign. The range test is written as a negation so that NaN, for which every
// comparison is false, is refused too.
template <class Number> Number parse(const std::string& word, Number low, Number high) {
    const char* end = word.data() + word.size();
    Number value{};
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || stop != end || !(value >= low && value <= high)) {
        throw std::invalid_argument("not a usable number: " + word);
    }
    return value;
}

// Reads words[0] and words[1] unchecked, so run() must have made sure that there are exactly two.
// The bound also keeps out infinities, which from_chars would accept.
Vec2 parsePoint(const std::vector<std::string>& words) {
    constexpr double farAway = 1e6;
    return {parse(words[0], -farAway, farAway), parse(words[1], -farAway, farAway)};
}

std::array<double, 4> edgesOf(const Rect& box) { return {box.left, box.top, box.right, box.bottom}; }

int flag(bool value) { return value ? 1 : 0; }

/// Reads the next line, without its end, into `line`, holding at most `longest` bytes of it: the rest of a longer
/// line is read in pieces and dropped, and `whole` turns false. False at the end of the input.
bool readLine(std::istream& input, std::string& line, std::size_t longest, bool& whole) {
    line.clear();
    whole = true;
    // Kept across the pieces of a line, so that an input ending after earlier pieces still counts
    // as a line read.
    bool readAny = false;
    while (true) {
        std::array<char, 4096> piece;
        input.getline(piece.data(), piece.size());
        const auto got = static_cast<std::size_t>(input.gcount());
        readAny = readAny || got > 0;
        // Without failbit or eofbit the piece ended on the line's end, which gcount counts but getline drops.
        const std::size_t stored = input.fail() || input.eof() ? got : got - 1;
        // Once a piece does not fit, `whole` stays false and later pieces are dropped even if they
        // would fit. A line of 5000 bytes comes as 4095 and then 905, the array's last byte being
        // for the terminating null.
        if (whole && line.size() + stored <= longest) line.append(piece.data(), stored);
        else whole = false;
        if (!input.fail()) return true;  // The end of the line, or of the input after a last line with no end.
        if (input.eof()) return readAny; // The end of the input.
        input.clear();                   // The piece was full: the line goes on.
    }
}

} // namespace

// Runs until the input ends or a reply cannot be written. A bad command ends nothing: it gets an
// error as its reply. Even an empty line is answered, so the caller can count on one reply for
// each line sent.
void Driver::serve(std::istream& commands, std::ostream& replies) {
    std::string line;
    bool whole = true;
    while (readLine(commands, line, longestLine, whole)) {
        const std::string answer =
            whole ? reply(line) : Json{{"error", "longer than " + std::to_string(longestLine) + " bytes"}}.dump();
        // Cleared so that a cause reported below comes from this write and not from an earlier
        // call. The flush matters as well: a caller that waits for the reply before its next
        // command would otherwise wait forever.
        errno = 0;
        replies << answer << '\n' << std::flush;
        if (!replies) {
            const int cause = errno;
            throw std::runtime_error(std::string("a reply could not be written") +
                                     (cause != 0 ? std::string(": ") + std::strerror(cause) : ""));
        }
    }
}

// An exception from any handler becomes an object with only "error" in it. What the command did
// before it threw is not undone.
std::string Driver::reply(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;

    Words arguments;
    if (command == "shot") { // A file's name may have blanks in it.
        // Blanks before the name are skipped, and those inside or after it are kept. With no name
        // the arguments stay empty, and run() refuses the command.
        if (std::string file; std::getline(words >> std::ws, file)) arguments.push_back(file);
    } else {
        for (std::string word; words >> word;) arguments.push_back(word);
    }

    Json answer;
    try {
        answer = run(command, arguments);
    } catch (const std::exception& error) {
        answer = {{"error", error.what()}};
    }
    // Bytes that are not valid UTF-8, such as those of a garbled command quoted in an error, are
    // replaced. By default dump() would throw on them, and here it stands outside the try.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A known name with the wrong number of arguments matches no line here and reaches the throw at
// the end, just like an unknown one.
Driver::Json Driver::run(const std::string& command, const Words& arguments) {
    const auto is = [&](std::string_view name, std::size_t count) {
        return command == name && arguments.size() == count;
    };

    if (is("step", 0)) return play({});
    if (is("step", 1)) {
        session.step(parse(arguments[0], 0, std::numeric_limits<int>::max()));
        return state();
    }
    if (is("press", 2)) return play(Input::press(parsePoint(arguments)));
    if (is("move", 2)) return play(Input::move(parsePoint(arguments)));
    if (is("release", 2)) return play(Input::release(parsePoint(arguments)));
    if (is("back", 0)) return play(Input::back());
    // Any word other than yes or no falls through to the last line, while a proper answer with no
    // dialog open gets an error of its own.
    if (is("answer", 1) && (arguments[0] == "yes" || arguments[0] == "no")) {
        if (!session.device().dialog()) throw std::invalid_argument("no dialog is open");
        session.answer(arguments[0] == "yes");
        return state();
    }
    if (is("state", 0)) return state();
    if (is("list", 0)) return list("");
    if (is("list", 1)) return list(arguments[0]);
    if (is("drawn", 0)) return drawn();
    if (is("sounds", 0)) return sounds();
    if (is("device", 0)) return device();
    if (is("shot", 1)) return shot(arguments[0]);
    throw std::invalid_argument("unknown command, or wrong arguments for it: " + command);
}

Driver::Json Driver::play(const Input& input) {
    session.send(input);
    return state();
}

Driver::Json Driver::state() {
    const Globals& g = session.state();
    return {{"frame", session.game().frame()},
            {"room", session.game().room().name},
            {"Score", g.Score},
            {"Combos", g.Combos},
            {"ComboScore", g.ComboScore},
            {"DawnTimer", g.DawnTimer},
            {"GameSpeed", g.GameSpeed},
            {"GroundSpeed", g.GroundSpeed},
            {"GameOver", flag(g.GameOver)},
            {"GamePaused", flag(g.GamePaused)},
            {"BonusStarPrimed", flag(g.BonusStarPrimed)},
            {"ObjectiveScore", g.ObjectiveScore},
            {"ObjectiveTimer", g.ObjectiveTimer},
            {"ObjectiveBeaten", flag(g.ObjectiveBeaten)},
            {"Rank", g.Rank},
            {"SectorScore", g.SectorScore},
            {"MaxSectorScore", g.MaxSectorScore},
            {"TotalScore", g.TotalScore},
            {"Stardust", g.Stardust},
            {"TutorialStep", g.TutorialStep},
            {"StoryStep", g.StoryStep}};
}

// An empty kind lists every instance. The box is asked for only where there is a shape, and the
// sprite's name only where there is a sprite; otherwise the key is there with null, so each entry
// has the same keys.
Driver::Json Driver::list(const std::string& kind) {
    Json found = Json::array();
    for (const Instance& each : session.game().all<Instance>()) {
        if (!kind.empty() && each.kind() != kind) continue;
        found.push_back({{"kind", each.kind()},
                         {"x", each.position.x},
                         {"y", each.position.y},
                         {"box", each.hasShape() ? Json(edgesOf(each.box())) : Json()},
                         {"sprite", each.sprite ? Json(each.sprite->name) : Json()},
                         {"frame", each.frame},
                         {"alpha", each.alpha},
                         {"Active", flag(each.Active)}});
    }
    return found;
}

// Describes the draws without rendering them, in the order they are drawn within each of the two
// lists. How sprites and texts overlap one another is lost by the split.
Driver::Json Driver::drawn() {
    Json sprites = Json::array();
    Json texts = Json::array();
    const auto addSprite = [&](const Sprite& sprite, int frame, Vec2 at, bool additive) {
        sprites.push_back({{"name", sprite.name}, {"frame", frame}, {"x", at.x}, {"y", at.y}, {"additive", additive}});
    };
    for (const Draw& draw : session.app().draws()) {
        if (const auto* sprite = std::get_if<SpriteDraw>(&draw)) {
            addSprite(*sprite->sprite, sprite->frame, sprite->placement.position, sprite->additive);
        } else if (const auto* fan = std::get_if<FanDraw>(&draw)) {
            // A fan has no placement of its own, so its first vertex stands for its position, and
            // its frame is given as 0.
            addSprite(*fan->sprite, 0, fan->vertices.front().at, false);
        } else if (const auto* text = std::get_if<TextDraw>(&draw)) {
            texts.push_back(
                {{"text", text->text}, {"font", text->style.font->name}, {"box", edgesOf(layOut(*text, fonts).box)}});
        }
    }
    return {{"sprites", sprites}, {"texts", texts}};
}

Driver::Json Driver::sounds() {
    Json started = Json::array();
    for (const Sound* sound : session.takeSounds()) started.push_back(sound->name);
    Json playing = Json::array();
    for (const Voice& voice : session.game().audio.voices()) {
        playing.push_back({{"name", voice.sound->name}, {"gain", voice.gain}, {"paused", voice.paused}});
    }
    return {{"started", started}, {"playing", playing}};
}

Driver::Json Driver::device() {
    const StandInDevice& standIn = session.device();
    Json notifications = Json::array();
    for (const auto& [id, title, message, time] : standIn.pendingNotifications()) {
        notifications.push_back({{"id", id}, {"title", title}, {"message", message}, {"time", time}});
    }
    Json posts = Json::array();
    for (const auto& [leaderboard, score] : standIn.posts)
        posts.push_back({{"leaderboard", leaderboard}, {"score", score}});
    return {{"dialog", standIn.dialog() ? Json(standIn.dialog()->text) : Json()},
            {"notifications", notifications},
            {"posts", posts},
            {"opened", standIn.opened}};
}

Driver::Json Driver::shot(const std::string& file) {
    // The window is made at the first shot and kept for later ones, so a run without pictures
    // never needs it. If making it throws, `camera` stays empty and the next shot tries again.
    if (!camera) {
        camera = std::make_unique<sdl::Window>(sdl::Window::Options{.assets = assetFolder(),
                                                                    .mode = sdl::Window::Mode::offscreen,
                                                                    .width = 2 * screenWidth,
                                                                    .height = 2 * screenHeight});
    }
    camera->saveScreenshot(session.app().draws(), file);
    return {{"saved", file}};
}

} // namespace game
