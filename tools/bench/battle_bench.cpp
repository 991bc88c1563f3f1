// How fast the rules run without a window, draw list included, and how the plain bot fares against them.

#include "battle/landscape/ground.h"
#include "battle/stars/star_effects.h"
#include "battle/targets/building.h"
#include "battle/targets/tree.h"
#include "bots/plain_bot.h"

#include <benchmark/benchmark.h>
#include <iomanip>
#include <map>

namespace game {
namespace {

/// A first-rank night on the first planet of a new sector.
struct Night {
    explicit Night(std::uint64_t seed) : session(storage, {.seed = seed}) {
        Globals& state = session.state();
        state.TutorialStep = tutorialStep::finished;
        state.TutorialMapShown.fill(true);
        session.game().open(room_map);
        bot.playUntil([this] { return session.game().in(room_game); }, 100);
    }

    bool over() { return session.state().GameOver || !session.game().in(room_game); }

    MemoryStorage storage;
    Session session;
    PlainBot bot{session};
};

void countFrames(benchmark::State& run, std::int64_t frames) {
    run.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

void wholeNights(benchmark::State& run) {
    std::vector<Count> scores;
    std::int64_t frames = 0;
    double objectivesMet = 0;
    for (auto _ : run) {
        Night night(scores.size() + 1);
        bool met = false;
        while (!night.over()) {
            met = night.session.state().ObjectiveBeaten;
            night.bot.act();
        }
        objectivesMet += met ? 1 : 0;
        scores.push_back(night.session.state().Score);
        frames += night.session.framesPlayed();
    }
    std::ranges::sort(scores);
    countFrames(run, frames);
    run.counters["median score"] = static_cast<double>(scores[scores.size() / 2]);
    run.counters["objectives met"] = objectivesMet / static_cast<double>(scores.size());
}
BENCHMARK(wholeNights)->Iterations(200)->Unit(benchmark::kMillisecond);

/// A still field kept stocked with so many targets, while an explosion goes off among them twice a second.
void crowdedField(benchmark::State& run) {
    Night night(1);
    Game& game = night.session.game();
    night.session.step(seconds(1));
    setGroundSpeed(*game.first<ground>(), 0);

    const auto anywhere = [&game] { return Vec2{game.random.real(0, screenWidth), game.random.real(192, 384)}; };
    for (auto _ : run) {
        game.state.DawnTimer = DawnTime;
        game.state.ObjectiveScore = 0;
        for (int count = game.count<destructible>(); count < run.range(0); count = game.count<destructible>()) {
            if (count % 4 == 0) game.create<building>(anywhere());
            else game.create<tree>(anywhere());
        }
        game.create<explosion>(anywhere(), StarColour::red);
        night.session.step(seconds(0.5));
    }
    countFrames(run, run.iterations() * static_cast<std::int64_t>(seconds(0.5)));
}
BENCHMARK(crowdedField)
    ->Arg(50)
    ->Arg(500)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("least", [](const std::vector<double>& runs) { return std::ranges::min(runs); })
    ->Unit(benchmark::kMicrosecond);

/// Reports as usual, and then how many times a frame of the smallest crowded field a frame of the largest costs: a
/// crowd's cost should grow with the crowd, not faster. The quickest of the repetitions is the one least slowed by
/// whatever else the machine was doing.
class Reporter : public benchmark::ConsoleReporter {
public:
    Reporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_name.function_name == "crowdedField" && run.aggregate_name == "least")
                crowds[std::stoi(run.run_name.args)] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        if (crowds.size() < 2) return;
        const auto& [fewest, least] = *crowds.begin();
        const auto& [most, dearest] = *crowds.rbegin();
        GetOutputStream() << "crowded field: a frame with " << most << " targets costs " << std::setprecision(3)
                          << dearest / least << " times one with " << fewest << "\n";
    }

private:
    std::map<int, double> crowds; ///< CPU time of a frame, by the number of targets.
};

} // namespace
} // namespace game

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    game::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
