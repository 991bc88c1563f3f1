// Plays in a real window as fast as it will go, and reports frame times and memory. tools/benchmark.py runs it.

#include "app/command_line.h"
#include "battle/powers/power_controls.h"
#include "battle/stars/star.h"
#include "bots/plain_bot.h"
#include "platform/sdl/speaker.h"
#include "platform/sdl/window.h"
#include "shared/buried_plates.h"

#include <chrono>
#include <fstream>
#include <iomanip>
#include <malloc.h>

namespace game {
namespace {

using Stopwatch = std::chrono::steady_clock;

/// A line of /proc/self/status, in MiB.
double memory(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) return std::stod(line.substr(field.size() + 1)) / 1024;
    }
    return 0;
}

class Bench {
public:
    explicit Bench(int scale)
        : window({.assets = assetFolder(), .width = screenWidth * scale, .height = screenHeight * scale}) {
        window.show(session.app().draws());
        session.afterFrame = [this] { present(); };
    }

    /// Every room and box that a new player meets, up to the first real battle, and then the other rooms.
    void tour() {
        lastFrame = Stopwatch::now();
        bot.playUntil([this] { return session.game().in(room_game); }, seconds(600));
        for (const Room* room : {&room_double, &room_options, &room_collection, &room_store1, &room_store2,
                                 &room_purchasePowerup, &room_purchaseCash, &room_thankYou}) {
            visit(*room);
        }
        session.state().WarpAnimation = session.state().PlanetFadeIn = true;
        visit(room_map);
        report("tour of the rooms");
    }

    /// Every power armed, and a sky kept full of stars of one colour after another, so that combos never stop.
    void crowdedBattle() {
        skipTutorial();
        session.state().Armed.fill(true);
        bot.playUntil([this] { return session.game().in(room_game); }, seconds(60));
        session.tap(*session.game().first<fallenMoonButton>());
        for (int wave = 0; wave < 20; ++wave) {
            for (int i = 0; i < 5; ++i) {
                auto& added = session.game().create<star>({100.0 + 140 * i, 40.0 + wave % 3 * 70},
                                                          static_cast<StarColour>(wave % starColours.size()));
                added.showAtOnce();
                session.tap(added);
            }
            session.step(seconds(1));
        }
        report("crowded battle");
        std::cout << "floating numbers: " << 100 * plates.share() << "% of " << plates.plates
                  << " plates more than half covered\n";
    }

    /// Only every so-manyth frame is shown, which still brings every picture in. As many battles again come first,
    /// so that what is loaded once in a game (the story, a font at each of its sizes) is in before the count starts.
    void manyBattles(int count) {
        skipTutorial();
        showEvery = 20;
        for (int battle = 1 - count; battle <= count; ++battle) {
            bot.playUntil([this] { return session.game().in(room_game); }, seconds(600));
            bot.playUntil([this] { return session.game().in(room_map); }, seconds(600));
            if (battle < 0 || battle % 10 != 0) continue;
            bot.playUntil([this] { return session.game().in(room_powerupSelect); }, seconds(600));
            showEvery = 1;
            session.step(seconds(21)); // Until the battle's pictures have been let go.
            showEvery = 20;
            frames.clear(); // Not reported here, and kept they would grow the heap that is.
            std::cout << "after battle " << battle << ": " << memory("VmRSS") << " MiB resident, "
                      << static_cast<double>(mallinfo2().uordblks) / (1 << 10) << " KiB of the heap in use\n";
        }
    }

private:
    void skipTutorial() {
        session.state().TutorialStep = tutorialStep::finished;
        session.state().TutorialMapShown.fill(true);
        lastFrame = Stopwatch::now();
    }

    void visit(const Room& room) {
        session.game().open(room);
        session.step(seconds(2));
    }

    void present() {
        if (session.framesPlayed() % showEvery != 0) return;
        session.takeSounds();
        window.pollEvents();
        speaker.follow(session.game().audio.voices());
        window.show(session.app().draws());

        const auto now = Stopwatch::now();
        const std::chrono::duration<double, std::milli> took = now - std::exchange(lastFrame, now);
        if (showEvery == 1) frames.emplace_back(took.count(), session.game().room().name);
        plates += buriedPlates(session.app().draws());
    }

    void report(std::string_view title) {
        std::ranges::sort(frames);
        const auto slow = std::ranges::count_if(frames, [](const auto& frame) { return frame.first > 50; });
        std::cout << title << ": " << frames.size() << " frames, median " << frames[frames.size() / 2].first
                  << " ms, 99th percentile " << frames[frames.size() * 99 / 100].first << " ms, longest "
                  << frames.back().first << " ms (" << frames.back().second << "), " << slow << " over 50 ms, peak "
                  << memory("VmHWM") << " MiB\n";
    }

    MemoryStorage storage;
    Session session{storage, {}};
    PlainBot bot{session};
    sdl::Window window;
    sdl::Speaker speaker{assetFolder()};
    int showEvery = 1;
    Stopwatch::time_point lastFrame;
    std::vector<std::pair<double, std::string_view>> frames;
    BuriedPlates plates;
};

} // namespace
} // namespace game

int main(int argc, char** argv) {
    std::string scene;
    int scale = 1;
    game::CommandLine commandLine("cometide-window-bench", "Measures frames and memory in a real window.");
    commandLine.add_option("scene", scene)->required()->check(CLI::IsMember({"tour", "crowded", "battles"}));
    commandLine.add_option("--scale", scale, "The window's size, in multiples of 800 by 480");
    return commandLine.run(argc, argv, [&] {
        std::cout << std::fixed << std::setprecision(1);
        game::Bench bench(scale);
        if (scene == "tour") bench.tour();
        if (scene == "crowded") bench.crowdedBattle();
        if (scene == "battles") bench.manyBattles(50);
    });
}
