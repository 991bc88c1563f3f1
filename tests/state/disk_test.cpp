#include "drive/session.h"
#include "platform/scratch_folder.h"
#include "support/child_process.h"
#include "support/failing_calls.h"

#include <gmock/gmock.h>

#include <csignal>
#include <set>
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
        // The child saves until it is killed, and runs no frame: however fast the disk, the game stays where it
        // was, so the stardust is all that differs from one file to the next.
        const pid_t child = inChild([&] {
            for (int i = 0;; ++i) {
                session.game().profile.save(session.state().Stardust = i % 2 == 0 ? 1 : 22222);
                if (!session.game().commit()) return false;
            }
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

TEST_F(RealDisk, AFileThatCannotBeReadStopsTheStartAndIsLeftAlone) {
    namespace fs = std::filesystem;
    DiskStorage storage(folder.path);
    for (const char* name : {"config.ini", "device.ini", "iap_data.dat"}) {
        SCOPED_TRACE(name);
        const fs::path file = folder.path / name;
        const auto refusesToStart = testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(file.string()));

        fs::create_directory(file);
        EXPECT_THAT([&] { Session(storage, {}); }, refusesToStart);
        fs::remove(file);

        // Perhaps on a disk that is not mounted, with a pack still to be granted.
        fs::create_symlink("unmounted/" + std::string(name), file);
        EXPECT_THAT([&] { Session(storage, {}); }, refusesToStart);
        EXPECT_TRUE(fs::is_symlink(file));
        EXPECT_EQ(fs::read_symlink(file), "unmounted/" + std::string(name));
        fs::remove(file);
    }
}

TEST_F(RealDisk, ALinkIsWrittenThroughAndEveryFileKeepsItsPermissions) {
    namespace fs = std::filesystem;
    const fs::path saves = folder.path / "saves";
    const fs::path linked = folder.path / "synced/profile.ini";
    session.step(40);
    fs::create_directories(saves);
    fs::create_directories(linked.parent_path());
    fs::rename(folder.path / "not/made/yet/config.ini", linked);
    fs::create_symlink("../synced/profile.ini", saves / "config.ini");
    fs::permissions(linked, fs::perms::owner_read | fs::perms::owner_write);
    for (const char* name : {"device.ini", "iap_data.dat"}) {
        fs::rename(folder.path / "not/made/yet" / name, saves / name);
        fs::permissions(saves / name, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }

    DiskStorage storage(saves);
    Session linkedSession(storage, {});
    linkedSession.game().profile.save(linkedSession.state().Stardust = 77);
    linkedSession.game().purchaseMap->setOwed(packs[0], true);
    linkedSession.device().signIn();
    linkedSession.step();

    EXPECT_EQ(fs::read_symlink(saves / "config.ini"), "../synced/profile.ini");
    EXPECT_EQ(Ini(DiskStorage(linked.parent_path()).read("profile.ini").value()).number("game", "stardust"), 77);
    EXPECT_EQ(fs::status(linked).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    for (const char* name : {"device.ini", "iap_data.dat"}) {
        EXPECT_EQ(fs::status(saves / name).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
            << name;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(saves), {}), 3) << "nothing left behind";
    EXPECT_EQ(std::distance(fs::directory_iterator(linked.parent_path()), {}), 1) << "nothing left behind";
}

TEST_F(RealDisk, AFolderThatCannotBeSyncedOrAFileThatCannotBeClosedIsAFailedSave) {
    const struct {
        bool* fault;
        bool replaced; ///< The rename has been made, but it may not last.
    } cases[] = {{&FailingCalls::folderSync, true}, {&FailingCalls::fileClose, false}};
    for (const auto& [fault, replaced] : cases) {
        const std::string old = profile();
        const std::string text = old + "\n";
        *fault = true;
        const Written written = disk.write("config.ini", text);
        *fault = false;
        EXPECT_EQ(written, replaced ? Written::unsynced : Written::nothing);
        EXPECT_EQ(profile(), replaced ? text : old);
        EXPECT_FALSE(disk.read("config.ini.tmp"));
    }
}

} // namespace
} // namespace game
