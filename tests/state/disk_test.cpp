#include "drive/session.h"
#include "platform/scratch_folder.h"

#include <gmock/gmock.h>

#include <csignal>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace game {
namespace {

/// A game on the real disk. Whatever might end a process is done to a forked copy of it.
class RealDisk : public testing::Test {
protected:
    void saveStardust(Count stardust) {
        session.game().profile.save(session.state().Stardust = stardust);
        session.step();
    }

    std::string profile() { return disk.read("config.ini").value_or(""); }

    /// The child exits with 0 if its work returns true.
    static pid_t inChild(const std::function<bool()>& work) {
        const pid_t child = ::fork();
        if (child < 0) throw std::runtime_error("cannot fork");
        if (child == 0) [&]() noexcept { ::_exit(work() ? 0 : 1); }();
        return child;
    }

    static int statusOf(pid_t child) {
        int status = -1;
        ::waitpid(child, &status, 0);
        return status;
    }

    static void limitFilesTo(rlim_t bytes) {
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }

    ScratchFolder folder;
    DiskStorage disk{folder.path / "not/made/yet"};
    Session session{disk, {}};
};

TEST_F(RealDisk, AProcessKilledWhileSavingLeavesTheWholeOldProfileOrTheWholeNewOne) {
    std::set<std::string> wholeProfiles;
    for (const Count stardust : {1, 22222}) {
        saveStardust(stardust);
        wholeProfiles.insert(profile());
    }

    Random random(1);
    for (int round = 0; round < 100; ++round) {
        // Saves without playing on, so that the game itself changes nothing else however fast the disk is.
        const pid_t child = inChild([&] {
            for (int i = 0; i < 100000; ++i) {
                session.game().profile.save(session.state().Stardust = i % 2 == 0 ? 1 : 22222);
                session.game().commit();
            }
            return false;
        });
        std::this_thread::sleep_for(std::chrono::microseconds(random.whole(500, 8000)));
        ::kill(child, SIGKILL);
        ASSERT_TRUE(WIFSIGNALED(statusOf(child)));
        ASSERT_THAT(wholeProfiles, testing::Contains(profile())) << "round " << round;
    }

    session.restart();
    saveStardust(3);
    EXPECT_EQ(Ini(profile()).number("game", "stardust"), 3) << "what the killed left behind is not in the way";
}

TEST_F(RealDisk, AFullDiskLeavesTheOldProfileWholeAndThePlayerIsTold) {
    const std::string old = profile();
    for (const std::size_t room : {std::size_t{0}, old.size() / 2, old.size()}) {
        const pid_t child = inChild([&] {
            std::signal(SIGXFSZ, SIG_IGN);
            limitFilesTo(room);
            saveStardust(500);
            return session.device().dialog() != nullptr && session.state().Stardust == 500;
        });
        EXPECT_EQ(statusOf(child), 0) << room;
        EXPECT_EQ(profile(), old) << room;
        EXPECT_FALSE(disk.read("config.ini.tmp")) << room;
    }
}

TEST_F(RealDisk, AProfileThatCannotBeReadStopsTheStartAndIsLeftAlone) {
    namespace fs = std::filesystem;
    DiskStorage storage(folder.path);
    const fs::path file = folder.path / "config.ini";
    const auto refusesToStart = testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(file.string()));

    fs::create_directory(file);
    EXPECT_THAT([&] { Session(storage, {}); }, refusesToStart);
    fs::remove(file);

    fs::create_symlink("unmounted/config.ini", file);
    EXPECT_THAT([&] { Session(storage, {}); }, refusesToStart);
    EXPECT_TRUE(fs::is_symlink(file));
}

} // namespace
} // namespace game
