// How long the game takes to start on the damaged files that cost it most to read, against a plain profile of the
// same size, and how much memory a file far beyond any save costs. tools/benchmark.py runs it.
//
// Each start is a process of its own, on a folder on the disk that holds a veteran's files as the game writes them,
// with one of them in the shape measured and no second copy of that one beside it: the game has nothing else to go by.

#include "drive/session.h"

#include <chrono>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace game {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

constexpr std::size_t kib = 1 << 10;
constexpr std::size_t mib = 1 << 20;
constexpr int mostRuns = 5;
/// A shape slower than this is started fewer times.
constexpr double enoughSeconds = 20;

/// What a real session leaves a veteran with: well into the game, with a payment that the device holds and the game
/// has still to hear of.
Files veteranFiles() {
    MemoryStorage storage;
    Session session(storage, {});
    Globals& state = session.state();
    state.TutorialStep = tutorialStep::finished;
    state.Rank = 12;
    state.Stardust = 345;
    session.game().profile.save(state.TutorialStep, state.Rank, state.Stardust);
    session.step(seconds(1));
    session.device().startPurchase("stardust2");
    session.answer(true);
    session.app().shutDown();
    return storage.files;
}

/// A file's text without the comment that the game may close it with.
std::string withoutSeal(std::string text) {
    const std::size_t last = text.rfind('\n', text.size() - std::min<std::size_t>(text.size(), 2)) + 1;
    if (text.ends_with('\n') && (text[last] == ';' || text[last] == '#')) text.resize(last);
    return text;
}

/// Lines made by `line`, one after another, up to exactly `size` bytes; the last is cut to fit, and ends its line.
std::string linesUpTo(std::size_t size, std::string text, const std::function<std::string(int)>& line) {
    for (int i = 0; text.size() < size; ++i) text += line(i);
    text.resize(size - 1);
    return text + "\n";
}

/// A veteran's profile with a lifetime of receipts, as the game writes it back: a little under `size` bytes, so that
/// a seal still keeps it within its bound.
Files plainProfile(const Files& veteran, std::size_t size) {
    Ini profile(withoutSeal(veteran.at("config.ini")));
    constexpr std::size_t room = 64;
    const std::size_t perPack = (size - std::min(size, profile.serialised().size() + room)) / packs.size();
    int number = 1;
    for (const Pack& pack : packs) {
        std::string receipts;
        while (receipts.size() + 20 < perPack)
            receipts += (receipts.empty() ? "1700000000-" : " 1700000000-") + std::to_string(++number);
        profile.setText("receipts", pack.id, receipts);
    }
    MemoryStorage storage;
    storage.files = veteran;
    storage.files.erase("config.ini.copy");
    storage.files["config.ini"] = profile.serialised();
    Session(storage, {}).app().shutDown();
    return storage.files;
}

/// Every heading that one changed byte makes of "[game]", in turn: each byte of its name made each other byte that
/// leaves it a heading.
std::string headingOneByteFromGame(int i) {
    std::string heading = "[game]\n";
    constexpr std::string_view unfit = "\n\r[]";
    const std::size_t at = 1 + static_cast<std::size_t>(i) % 4;
    auto byte = static_cast<char>(1 + i / 4 % 255);
    if (byte == heading[at] || unfit.find(byte) != std::string_view::npos) byte = '_';
    heading[at] = byte;
    return heading;
}

/// Lines that look like the device's receipts and are none: their checks do not hold, half stand under a product's
/// name, and half are a receipt alone.
std::string receiptLike(int i) {
    const std::string product = "stardust" + std::to_string(1 + i % 4);
    const std::string body =
        product + "-1800000001-" + std::to_string(i) + "-" + std::string(16, "0123456789abcdef"[i % 16]);
    return (i % 2 == 0 ? product + "=" : "") + body + "-" + std::string(16, 'f') + "\n";
}

std::string reminder(int i) {
    return "[notification reminder" + std::to_string(i) +
           "]\ntitle=Cometide misses you!\nmessage=Your crew would love to see you again!\ntime=1900000000\n";
}

struct Start {
    double seconds;
    double peakMiB;
};

/// Starts the game in a process of its own on these files, `runs` times at most, each on the files anew.
Start startOn(const Files& files, const fs::path& folder, std::size_t sparseProfile = 0) {
    std::vector<double> times;
    std::vector<double> peaks;
    double spent = 0;
    while (times.size() < mostRuns && (times.empty() || spent < enoughSeconds)) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& [name, text] : files) std::ofstream(folder / name, std::ios::binary) << text;
        if (sparseProfile > 0) fs::resize_file(folder / "config.ini", sparseProfile);

        int answer[2];
        if (::pipe(answer) != 0) throw std::runtime_error("no pipe");
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(answer[1], STDOUT_FILENO);
            ::execl("/proc/self/exe", "cometide-start-bench", "--start", folder.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(answer[1]);
        std::string said;
        std::array<char, 64> buffer{};
        for (ssize_t count; (count = ::read(answer[0], buffer.data(), buffer.size())) > 0;)
            said.append(buffer.data(), count);
        ::close(answer[0]);
        int status = 0;
        rusage usage{};
        ::wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || said.empty()) {
            throw std::runtime_error("a start failed: " + said);
        }
        times.push_back(std::stod(said));
        peaks.push_back(static_cast<double>(usage.ru_maxrss) / 1024);
        spent += times.back();
    }
    std::ranges::sort(times);
    std::ranges::sort(peaks);
    return {times[times.size() / 2], peaks[peaks.size() / 2]};
}

/// The start-up alone: the files read and mended, the first room furnished and what it saved written.
int startOnce(const fs::path& folder) {
    const auto begin = std::chrono::steady_clock::now();
    DiskStorage storage(folder);
    Session session(storage, {});
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
    std::cout << spent.count() << std::flush;
    return 0;
}

void report(const std::string& shape, const Start& start, const Start& plain, const std::string& against,
            const std::string& more = "") {
    std::cout << "start on " << shape << ": " << std::fixed << std::setprecision(3) << start.seconds << " s, "
              << std::setprecision(1) << start.seconds / plain.seconds << " times " << against << more << std::endl;
}

int benchmark() {
    const fs::path folder = fs::temp_directory_path() / ("cometide-start-bench-" + std::to_string(::getpid()));
    const Files veteran = veteranFiles();
    std::map<std::size_t, Start> plain;
    for (const std::size_t size : {512 * kib, mib, 4 * mib}) plain[size] = startOn(plainProfile(veteran, size), folder);
    std::cout << "start on a plain profile of 1 MiB: " << std::fixed << std::setprecision(3) << plain[mib].seconds
              << " s, peak " << std::setprecision(1) << plain[mib].peakMiB << " MiB" << std::endl;

    const auto shaped = [&](const std::string& name, std::string text) {
        Files files = veteran;
        files.erase(name + ".copy");
        files[name] = std::move(text);
        return files;
    };
    for (const std::size_t size : {4 * mib, mib}) {
        const Start start = startOn(
            shaped("config.ini", linesUpTo(size, withoutSeal(veteran.at("config.ini")), headingOneByteFromGame)),
            folder);
        report(std::to_string(size / mib) + " MiB of headings one byte from [game]", start, plain[size],
               "a plain profile of its size");
    }
    const std::string books = withoutSeal(veteran.at("device.ini"));
    for (const std::size_t size : {512 * kib, mib}) {
        const Start start = startOn(shaped("device.ini", linesUpTo(size, books, receiptLike)), folder);
        const std::string amount =
            size < mib ? std::to_string(size / kib) + " KiB" : std::to_string(size / mib) + " MiB";
        report("device.ini of " + amount + " of receipt-like lines", start, plain[size], "a plain profile of its size");
    }
    report("1 MiB of plain reminders in device.ini",
           startOn(shaped("device.ini", linesUpTo(mib, books, reminder)), folder), plain[mib],
           "a plain profile of its size");

    constexpr std::size_t huge = 600'000'000;
    const Start start = startOn(shaped("config.ini", withoutSeal(veteran.at("config.ini"))), folder, huge);
    std::ostringstream peaks;
    peaks << std::fixed << std::setprecision(1) << "; peak " << start.peakMiB << " MiB, against "
          << plain[4 * mib].peakMiB << " MiB on that profile";
    report("a 600 MB file in place of config.ini", start, plain[4 * mib], "a plain profile at its bound of 4 MiB",
           peaks.str());
    fs::remove_all(folder);
    return 0;
}

} // namespace
} // namespace game

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--start") return game::startOnce(argv[2]);
    return game::benchmark();
}
