/*
 * Runs the game and its storage on a real folder and checks that a save is either whole or told as
 * failed, whatever happens on the disk. Kills, size and memory limits and changed user rights are
 * applied to forked children, which report by their exit status while the parent looks at the
 * folder they leave behind. Faults of single system calls are switched on through the static
 * members of FailingCalls and must be switched off again before the next check. Many tests compare
 * the folder before and after, so that leftovers and touched files of others show up.
 */
#include "drive/session.h"
#include "platform/scratch_folder.h"
#include "support/child_process.h"
#include "support/failing_calls.h"
#include "support/folder_listing.h"
#include "support/passing_storage.h"

#include <gmock/gmock.h>

#include <csignal>
#include <fstream>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace game {
namespace {

namespace fs = std::filesystem;

/// Answers every dialog that is up, and gives their texts.
std::vector<std::string> dialogsOf(Session& session) {
    std::vector<std::string> texts;
    while (const auto* dialog = session.device().dialog()) {
        // The text is taken before the answer, which takes the dialog down and may bring up the
        // next one.
        texts.push_back(dialog->text);
        session.answer(true);
    }
    return texts;
}

// Reads the folder through a storage of its own, so the result is what lies on the disk and not
// what a session holds. If the file or the key is missing, value() throws and the test fails.
Count storedStardust(const fs::path& folder) {
    return static_cast<Count>(Ini(DiskStorage(folder).read("config.ini").value()).number("game", "stardust").value());
}

/// Whether the test has failed since the object was made: in a forked child, its own failures and not the parent's.
class FailuresSince {
public:
    FailuresSince() : before(count()) {}
    bool none() const { return count() == before; }

private:
    // Counts the failed parts of the running test. A forked child inherits the parts that the
    // parent had recorded, and so the constructor notes their number: with 2 before and 2 after,
    // none() is true.
    static int count() {
        const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
        int failed = 0;
        for (int i = 0; i < result.total_part_count(); ++i) failed += result.GetTestPartResult(i).failed() ? 1 : 0;
        return failed;
    }

    int before;
};

/// The names in a folder.
std::set<std::string> namesIn(const fs::path& folder) {
    // The iterator also gives hidden names such as ".lock", so these take part in the comparisons.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// Matches a callable that throws. The folder is part of the message looked for, so an error about
// something else does not pass for this one.
const auto alreadyRunning = [](const fs::path& folder) {
    return testing::ThrowsMessage<std::runtime_error>(
        testing::HasSubstr("the game is already running on " + folder.string()));
};

/// A game on the real disk. Whatever might end a process is done to a forked copy of it.
class RealDisk : public testing::Test {
protected:
    // The value goes into the game's state and to the profile in one expression; the step is what
    // brings it to the disk.
    void saveStardust(Count stardust) {
        session.game().profile.save(session.state().Stardust = stardust);
        session.step();
    }

    // A profile that is missing gives an empty text, which a comparison with a whole one then
    // reports.
    std::string profile() { return disk.read("config.ini").value_or(""); }

    // The order of these members counts: the session uses the disk and the disk works in the
    // folder, so they are made from the top down and destroyed from the bottom up.
    ScratchFolder folder;
    // None of these three folders exists yet, so the storage has to make them.
    DiskStorage disk{folder.path / "not/made/yet"};
    Session session{disk, {}};
};

TEST_F(RealDisk, AProcessKilledWhileSavingLeavesTheWholeOldProfileOrTheWholeNewOne) {
    std::set<std::string> wholeProfiles;
    // The two counts differ in length, so a file mixed from both texts or cut to the wrong length
    // matches neither.
    for (const Count stardust : {1, 22222}) {
        saveStardust(stardust);
        wholeProfiles.insert(profile());
    }
    const std::set<std::string> names = namesIn(folder.path / "not/made/yet");

    Random random(1);
    for (int round = 0; round < 100; ++round) {
        // The child saves until it is killed, and runs no frame: however fast the disk, the game stays where it
        // was, so the stardust is all that differs from one file to the next.
        const pid_t child = inChild([&] {
            // The loop ends by itself only if a commit fails; the child then exits normally, and
            // the check for a signal below fails in the parent.
            for (int i = 0;; ++i) {
                session.game().profile.save(session.state().Stardust = i % 2 == 0 ? 1 : 22222);
                if (!session.game().commit()) return false;
            }
        });
        // A random wait of 0.5 to 8 milliseconds spreads the kills over the different moments of a
        // save.
        std::this_thread::sleep_for(std::chrono::microseconds(random.whole(500, 8000)));
        ::kill(child, SIGKILL);
        ASSERT_TRUE(WIFSIGNALED(statusOf(child)));
        ASSERT_THAT(wholeProfiles, testing::Contains(profile())) << "round " << round;
    }

    // The parent's session has not seen what the children wrote, so it starts anew from the disk
    // before it saves.
    session.restart();
    saveStardust(3);
    EXPECT_EQ(Ini(profile()).number("game", "stardust"), 3) << "what the killed left behind is not in the way";
    EXPECT_EQ(namesIn(folder.path / "not/made/yet"), names) << "and it is gone";
}

TEST_F(RealDisk, AFullDiskLeavesTheOldProfileWholeAndThePlayerIsTold) {
    const std::string old = profile();
    const std::set<std::string> names = namesIn(folder.path / "not/made/yet");
    // No room at all, room for half, and room for exactly the old text, so that the last write
    // fails close to its end.
    for (const std::size_t room : {std::size_t{0}, old.size() / 2, old.size()}) {
        const pid_t child = inChild([&] {
            // Going past a limit on file size raises SIGXFSZ, which ends the process by default.
            // Ignored, it lets the write fail with an error, which the game can then handle as it
            // would a full disk.
            std::signal(SIGXFSZ, SIG_IGN);
            limitFilesTo(room);
            saveStardust(500);
            // The failed save must be told, and the count must stay in memory, where a later save
            // can still take it up.
            return session.device().dialog() != nullptr && session.state().Stardust == 500;
        });
        EXPECT_EQ(statusOf(child), 0) << room;
        EXPECT_EQ(profile(), old) << room;
        EXPECT_EQ(namesIn(folder.path / "not/made/yet"), names) << room;
    }
}

TEST_F(RealDisk, ASaveTouchesNothingBesideItsFileAndNothingThereIsInItsWay) {
    const fs::path saves = folder.path / "saves";
    const fs::path synced = folder.path / "synced";
    const struct {
        const char* what;
        bool unnamedFiles; ///< The file system can make a file without a name.
        int namesTaken;    ///< Of the names that the game picks for a new file, as it goes to use them.
    } cases[] = {{"unnamed files", true, 0},
                 {"unnamed files, and names taken", true, 3},
                 {"only named files", false, 0},
                 {"only named files, and names taken", false, 3}};
    for (const auto& [what, unnamedFiles, namesTaken] : cases) {
        SCOPED_TRACE(what);
        fs::remove_all(saves);
        fs::remove_all(synced);
        fs::create_directories(saves);
        fs::create_directories(synced);
        std::ofstream(saves / "config.ini") << "[game]\n";
        fs::create_directory(saves / "config.ini.tmp");
        std::ofstream(saves / ".config.ini.tmp") << "the player's own";
        // The purchase record through a link, with the player's files beside the file that it leads to.
        std::ofstream(synced / "record.dat") << "old record";
        // A relative link is resolved from the folder that it lies in, so this leads from "saves"
        // to "synced/record.dat".
        fs::create_symlink("../synced/record.dat", saves / "iap_data.dat");
        std::ofstream(synced / "record.dat.tmp") << "the player's own";
        std::ofstream(synced / ".record.dat.1.tmp") << "the player's own";
        fs::create_directory(synced / "iap_data.dat.tmp");
        auto savesBefore = listing(saves);
        auto syncedBefore = listing(synced);

        DiskStorage storage(saves);
        // The faults are set only around the two writes, so that neither the listings nor the
        // reads are disturbed by them.
        FailingCalls::noUnnamedFiles = !unnamedFiles;
        FailingCalls::namesTaken = namesTaken;
        const Written profileWritten = storage.write("config.ini", "[game]\nstardust=5\n");
        const Written recordWritten = storage.write("iap_data.dat", "new record");
        FailingCalls::noUnnamedFiles = false;
        FailingCalls::namesTaken = 0;
        EXPECT_EQ(profileWritten, Written::whole);
        EXPECT_EQ(recordWritten, Written::whole);
        EXPECT_EQ(storage.read("config.ini"), "[game]\nstardust=5\n");
        EXPECT_EQ(storage.read("iap_data.dat"), "new record");

        // All else is as it was, but for the folders that took the names, left as they were put.
        auto savesAfter = listing(saves);
        auto syncedAfter = listing(synced);
        // The two files meant to change are left out. The link "iap_data.dat" stays in, so its own
        // entry must be the same after the write through it.
        for (auto* written : {&savesBefore, &savesAfter}) written->erase("config.ini");
        for (auto* written : {&syncedBefore, &syncedAfter}) written->erase("record.dat");
        int taken = 0;
        for (auto [before, after] : {std::pair{&savesBefore, &savesAfter}, std::pair{&syncedBefore, &syncedAfter}}) {
            // Takes out of the later listing whatever is new, and expects it to be one of the
            // folders that were put under the game's chosen names. A forgotten temporary file is
            // not a folder and is reported here. What remains must equal the earlier listing in
            // full.
            std::erase_if(*after, [&](const auto& entry) {
                if (before->contains(entry.first)) return false;
                EXPECT_TRUE(S_ISDIR(std::get<0>(entry.second))) << entry.first << " is left behind";
                ++taken;
                return true;
            });
            EXPECT_EQ(*after, *before);
        }
        // The number is for both writes together: all three names must have been met, or the case
        // has not tested a name that is taken.
        EXPECT_EQ(taken, namesTaken);
    }
}

TEST_F(RealDisk, AWriteKilledAnywhereLeavesNothingOnceTheNextIsDoneAndTheNextTouchesNoFileOfAnyoneElse) {
    const fs::path saves = folder.path / "saves";
    const struct {
        bool unnamedFiles;
        // Points to the hook that runs as the game makes that system call.
        std::function<void()>* killedAt;
    } cases[] = {{true, &FailingCalls::atFileSync},
                 {true, &FailingCalls::atRename},
                 {false, &FailingCalls::atFileSync},
                 {false, &FailingCalls::atRename}};
    for (const auto& [unnamedFiles, killedAt] : cases) {
        SCOPED_TRACE(std::string(unnamedFiles ? "unnamed files" : "only named files") +
                     (killedAt == &FailingCalls::atRename ? ", killed as it renames" : ", killed as it syncs"));
        fs::remove_all(saves);
        fs::create_directories(saves);
        std::ofstream(saves / "config.ini") << "old";
        // The player's own, under names that a careless game might take for its own.
        for (const char* name : {"config.ini.tmp", ".config.ini.tmp", ".config.ini.1.tmp", ".config.ini.1.2.tmp"}) {
            std::ofstream(saves / name) << "the player's own";
        }
        // Taken with the player's files in place and before the child runs, so anything that the
        // child leaves behind counts as a difference.
        auto before = listing(saves);

        const pid_t child = inChild([&] {
            FailingCalls::noUnnamedFiles = !unnamedFiles;
            *killedAt = [] { std::raise(SIGKILL); };
            // Reached only if the hook was not run. The child then exits instead of dying by the
            // signal, and the assertion below stops the test.
            return DiskStorage(saves).write("config.ini", "new") == Written::nothing;
        });
        ASSERT_TRUE(WIFSIGNALED(statusOf(child)));
        // The kill comes before the rename has happened, so the old text must still be in place.
        EXPECT_EQ(DiskStorage(saves).read("config.ini"), "old");

        // The hook was set in the child's memory and not in the parent's, so this write runs
        // through. It must also clear away what the killed one left.
        EXPECT_EQ(DiskStorage(saves).write("config.ini", "newer"), Written::whole);
        EXPECT_EQ(DiskStorage(saves).read("config.ini"), "newer");
        auto after = listing(saves);
        before.erase("config.ini");
        after.erase("config.ini");
        EXPECT_EQ(after, before);
    }
}

TEST_F(RealDisk, AGameThatCouldNotHoldItsFolderAtTheStartHoldsItBeforeItSavesOrElseSavesNothing) {
    const fs::path saves = folder.path / "saves";
    fs::create_directories(saves);
    // The fault lasts just as long as the lock is being made: the lock object exists afterwards
    // but holds nothing, and the constructor has not thrown.
    FailingCalls::noRoomForNewFiles = true;
    const FolderLock lock(saves);
    FailingCalls::noRoomForNewFiles = false;
    EXPECT_FALSE(lock.held()) << "the disk was too full for the lock file";
    // The storage is given the lock and not a path, so that it can try again to hold the folder
    // before it writes.
    DiskStorage storage(lock);

    // A second copy, started once there is room again.
    std::optional<FolderLock> second(std::in_place, saves);
    ASSERT_TRUE(second->held());
    Session player(storage, {});
    player.step(40);
    const auto toldInUse = testing::AllOf(testing::HasSubstr("could not be saved"), testing::HasSubstr("Another copy"));
    // One dialog, although the game had 40 steps in which to try: the same failure is not told
    // again and again.
    EXPECT_THAT(dialogsOf(player), testing::ElementsAre(toldInUse));
    EXPECT_EQ(namesIn(saves), std::set<std::string>{".lock"}) << "nothing is written while the second holds it";

    second.reset();
    player.game().profile.save(player.state().Stardust = 250);
    // The wait between two tries is at most longestWait, so after this many steps a try has been
    // made with the folder free.
    player.step(SavedFile::longestWait + 2);
    EXPECT_EQ(storedStardust(saves), 250);
    EXPECT_THAT([&] { FolderLock third(saves); }, alreadyRunning(saves)) << "held by the first once it saved";
}

TEST_F(RealDisk, AFailedSaveIsToldByItsCause) {
    const fs::path saves = folder.path / "saves";
    const fs::path elsewhere = folder.path / "elsewhere";
    const struct {
        const char* cause;
        // Run once the game is up and has saved well, so that it meets the fault in the middle of
        // play.
        std::function<void()> fault;
        const char* told;
    } cases[] = {
        {"a full disk", [] { FailingCalls::noRoomForNewFiles = true; }, "The disk is full."},
        {"a folder in the place of the profile",
         [&] {
             fs::remove(saves / "config.ini");
             fs::create_directory(saves / "config.ini");
         },
         "in its place"},
        {"a disk that is not there any more", [&] { fs::remove_all(elsewhere); }, "cannot be reached"},
        {"a disk that fails", [] { FailingCalls::fileClose = true; }, "The disk or the system failed."},
    };
    session.step(40);
    // Taken after enough steps for the start to be over, so that the games below begin on a
    // finished profile.
    const std::string sound = profile();
    for (const auto& [cause, fault, told] : cases) {
        SCOPED_TRACE(cause);
        fs::remove_all(saves);
        fs::remove_all(elsewhere);
        fs::create_directories(saves);
        fs::create_directories(elsewhere);
        std::ofstream(elsewhere / "profile.ini") << sound;
        // The profile is reached through a link into another folder, which lets one case take that
        // folder away while the folder of the saves stays.
        fs::create_symlink("../elsewhere/profile.ini", saves / "config.ini");
        DiskStorage storage(saves);
        Session player(storage, {});
        player.step(40);
        ASSERT_THAT(dialogsOf(player), testing::IsEmpty());

        fault();
        player.game().profile.save(player.state().Stardust = 250);
        player.step();
        // Both faults are cleared before the dialogs are answered, since a retry could otherwise
        // fail a second time and add a dialog.
        FailingCalls::noRoomForNewFiles = false;
        FailingCalls::fileClose = false;
        const std::vector<std::string> texts = dialogsOf(player);
        const auto toldByCause = testing::AllOf(testing::HasSubstr("could not be saved"), testing::HasSubstr(told));
        EXPECT_THAT(texts, testing::ElementsAre(toldByCause));
        // Advice to free some space would mislead a player whose disk is not full.
        if (std::string(cause) != "a full disk") {
            EXPECT_THAT(texts, testing::Each(testing::Not(testing::HasSubstr("space"))));
        }
    }
}

TEST_F(RealDisk, AFileThatCannotBeReadStopsTheStartAndIsLeftAlone) {
    namespace fs = std::filesystem;
    DiskStorage storage(folder.path);
    for (const char* name : {"config.ini", "device.ini", "iap_data.dat"}) {
        SCOPED_TRACE(name);
        const fs::path file = folder.path / name;
        // The message must hold the full path, so that the player can tell which file stands in
        // the way.
        const auto refusesToStart = testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(file.string()));

        fs::create_directory(file);
        EXPECT_THAT([&] { Session(storage, {}); }, refusesToStart);
        fs::remove(file);

        // Perhaps on a disk that is not mounted, with a pack still to be granted.
        fs::create_symlink("unmounted/" + std::string(name), file);
        EXPECT_THAT([&] { Session(storage, {}); }, refusesToStart);
        // Both calls look at the link itself and not at its target, so they show that it is the
        // same link as before.
        EXPECT_TRUE(fs::is_symlink(file));
        EXPECT_EQ(fs::read_symlink(file), "unmounted/" + std::string(name));
        fs::remove(file);
    }
}

TEST_F(RealDisk, AnythingButAPlainFileStopsTheStartByNameAndIsNeitherReadNorWrittenThrough) {
    namespace fs = std::filesystem;
    const fs::path saves = folder.path / "saves";
    const fs::path nodes = folder.path / "nodes";
    // Opening a pipe for reading blocks until someone opens it for writing, so a start that simply
    // opened the file would hang here.
    const auto pipe = [](const fs::path& path) { return ::mkfifo(path.c_str(), 0644) == 0; };
    // The numbers of the system's null device, made anew in the test's own folder.
    const auto device = [](const fs::path& path) { return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; };
    const auto folderOf = [](const fs::path& path) { return fs::create_directory(path); };
    // Turns a maker of nodes into one that makes the node in another folder and puts a link to it
    // at the path. The maker is captured by value because the returned function outlives the
    // parameter.
    const auto linkTo = [&](const std::function<bool(const fs::path&)>& make) {
        return [&nodes, make](const fs::path& path) {
            const fs::path target = nodes / path.filename();
            if (!make(target)) return false;
            fs::create_symlink(target, path);
            return true;
        };
    };
    const struct {
        const char* kind;
        std::function<bool(const fs::path&)> make;
    } kinds[] = {{"a pipe", pipe},
                 {"a device", device},
                 {"a link to a pipe", linkTo(pipe)},
                 {"a link to a device", linkTo(device)},
                 {"a link to a folder", linkTo(folderOf)}};
    for (const auto& [kind, make] : kinds) {
        for (const char* name : {"config.ini", "device.ini", "iap_data.dat", "config.ini.bak"}) {
            SCOPED_TRACE(std::string(name) + " as " + kind);
            fs::remove_all(saves);
            fs::remove_all(nodes);
            fs::create_directories(saves);
            fs::create_directories(nodes);
            // A damaged profile, to be copied aside.
            if (std::string(name).ends_with(".bak")) std::ofstream(saves / "config.ini") << "\x01\xfe[\n";
            // Making a device needs rights that an ordinary user lacks; mknod then fails and the
            // case is passed over.
            if (!make(saves / name)) continue; // Not allowed to make devices here.
            const auto before = listing(saves);
            const auto nodesBefore = listing(nodes);

            DiskStorage storage(saves);
            EXPECT_THAT([&] { Session(storage, {}); },
                        testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr((saves / name).string())));
            // The refusal holds for a direct write as well as for the start, and the listings
            // below show that nothing was replaced or made.
            EXPECT_EQ(storage.write(name, "written through"), Written::nothing);
            EXPECT_EQ(listing(saves), before);
            EXPECT_EQ(listing(nodes), nodesBefore);
        }
    }
}

TEST_F(RealDisk, FilesOfAnySizeAreReadInBoundedMemoryAndCopiedAsideWhole) {
    namespace fs = std::filesystem;
    const fs::path saves = folder.path / "not/made/yet";
    // A count in the profile and a signed-in device give two things to look for after the start on
    // the huge files.
    saveStardust(345);
    session.device().signIn();
    session.step();
    const std::string profileBefore = profile();
    const std::map<std::string, std::string> files{{"config.ini", profileBefore},
                                                   {"device.ini", disk.read("device.ini").value()},
                                                   {"iap_data.dat", disk.read("iap_data.dat").value()}};
    // Sparse, so that they take no room: what follows the contents reads as zeros.
    constexpr std::uintmax_t huge = std::uintmax_t{3} << 30;
    // Each file grows to 3 GiB, with its own text at the front and zeros behind it.
    for (const auto& [name, contents] : files) fs::resize_file(saves / name, huge);
    // The name ".bak" is taken by a file of the same size as the damaged profile, so size alone
    // does not tell the two apart. The copy must go to ".bak2".
    std::ofstream(saves / "config.ini.bak") << "an earlier copy";
    fs::resize_file(saves / "config.ini.bak", huge);

#ifndef __SANITIZE_ADDRESS__ // Which maps more address space than the limit allows.
    const pid_t child = inChild([&] {
        // 768 MiB is a quarter of one file's 3 GiB, so a start that read or copied a file in one
        // piece could not get the memory.
        limitMemoryTo(std::size_t{768} << 20); // A little room beyond what the test holds, far less than any file.
        session.restart();
        session.step(40);
        return session.state().Stardust == 345 && session.device().signedIn();
    });
    ASSERT_EQ(statusOf(child), 0) << "the game is started within the limit";
#endif
    // Where the child has run, it has already replaced the files and this start reads what it
    // wrote. With the address sanitizer this is the first start on the huge ones.
    session.restart();
    session.step(40);
    EXPECT_EQ(session.state().Stardust, 345);
    EXPECT_TRUE(session.device().signedIn());
    EXPECT_EQ(Ini(profile()).number("game", "stardust"), 345);
    // A read with a bound gives one byte more than the bound if the file is longer: 14 gives the
    // 15 characters of "an earlier copy".
    EXPECT_EQ(disk.read("config.ini.bak", 14), "an earlier copy") << "left as it was";
    for (const auto& [name, contents] : files) {
        SCOPED_TRACE(name);
        const fs::path copy = saves / (name + (name == "config.ini" ? ".bak2" : ".bak"));
        EXPECT_EQ(fs::file_size(copy), huge);
        // The bound gives one byte too many here as well, and substr takes it off again.
        EXPECT_EQ(disk.read(copy.filename(), contents.size()).value().substr(0, contents.size()), contents);
        EXPECT_LT(fs::file_size(saves / name), std::uintmax_t{1} << 20) << "replaced by what was read";
        EXPECT_FALSE(fs::exists(copy.string() + "2")) << "copied aside once";
    }
}

TEST_F(RealDisk, AFileThatFailedToBeWrittenIsWrittenAgainEvenWithTheSameText) {
    DamageLog damage;
    SavedFile file(disk, damage, "config.ini", Storage::largestFile);
    for (bool* fault : {&FailingCalls::folderSync, &FailingCalls::fileClose}) {
        // Sets the starting point of each round: the text that was last stored whole.
        ASSERT_EQ(file.store("stardust=0\n"), Written::whole);
        *fault = true;
        const Written failed = file.store("stardust=5\n");
        *fault = false;
        // Just "not whole", because the two faults end differently: a folder that fails to sync
        // leaves the new file in place, while a failed close leaves the old one.
        EXPECT_NE(failed, Written::whole);
        // The text equals the last one that was stored whole, but the disk may by now hold
        // "stardust=5". A store that skipped the write because the text had not changed would
        // leave the wrong value there.
        EXPECT_EQ(file.store("stardust=0\n"), Written::whole);
        EXPECT_EQ(profile(), SavedFile::sealed("stardust=0\n"));
    }
}

TEST_F(RealDisk, ACopyAsideKeepsThePermissionsOfTheDamagedFile) {
    namespace fs = std::filesystem;
    const fs::path saves = folder.path / "not/made/yet";
    for (const auto permissions : {fs::perms::owner_read | fs::perms::owner_write,
                                   fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
        // The earlier copy is of the same damage, and the game does not copy such a damage again.
        // Removed, it makes room for a new copy with the second set of permissions.
        fs::remove(saves / "config.ini.bak");
        std::ofstream(saves / "config.ini") << "\x01\xfe[\n";
        fs::permissions(saves / "config.ini", permissions);
        session.restart();
        EXPECT_EQ(fs::status(saves / "config.ini.bak").permissions(), permissions);
    }
}

TEST_F(RealDisk, ALinkIsWrittenThroughAndEveryFileKeepsItsPermissions) {
    namespace fs = std::filesystem;
    const fs::path saves = folder.path / "saves";
    const fs::path linked = folder.path / "synced/profile.ini";
    // Gives the start time to write its files before they are moved.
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
    // The changes that follow touch the profile, the purchase record and the device's own file, so
    // that files with both sets of permissions are written anew.
    linkedSession.game().profile.save(linkedSession.state().Stardust = 77);
    linkedSession.game().purchaseMap->setOwed(packs[0], true);
    linkedSession.device().signIn();
    linkedSession.step();

    EXPECT_EQ(fs::read_symlink(saves / "config.ini"), "../synced/profile.ini");
    // Read in the target's own folder and by the target's name, so the new count must have gone
    // through the link.
    EXPECT_EQ(Ini(DiskStorage(linked.parent_path()).read("profile.ini").value()).number("game", "stardust"), 77);
    EXPECT_EQ(fs::status(linked).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    for (const char* name : {"device.ini", "iap_data.dat"}) {
        EXPECT_EQ(fs::status(saves / name).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
            << name;
    }
    // The copy of the profile belongs beside the link: six entries here, and in the target's
    // folder just the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(saves), {}), 6) << "nothing left behind: each file and its copy";
    EXPECT_EQ(std::distance(fs::directory_iterator(linked.parent_path()), {}), 1) << "nothing left behind";
}

TEST_F(RealDisk, AFolderThatCannotBeSyncedOrAFileThatCannotBeClosedIsAFailedSave) {
    const struct {
        bool* fault;
        bool replaced; ///< The rename has been made, but it may not last.
    } cases[] = {{&FailingCalls::folderSync, true}, {&FailingCalls::fileClose, false}};
    const std::set<std::string> names = namesIn(folder.path / "not/made/yet");
    for (const auto& [fault, replaced] : cases) {
        // Read anew in each round, because the first fault lets the new text take the old one's
        // place.
        const std::string old = profile();
        const std::string text = old + "\n";
        *fault = true;
        const Written written = disk.write("config.ini", text);
        *fault = false;
        // Unsynced means that the rename was done and the new text can be read, though a loss of
        // power might undo it. A failed close comes before the rename, so nothing has changed.
        EXPECT_EQ(written, replaced ? Written::unsynced : Written::nothing);
        EXPECT_EQ(profile(), replaced ? text : old);
        EXPECT_EQ(namesIn(folder.path / "not/made/yet"), names);
    }
}

TEST_F(RealDisk, ADamageThatCannotBeMendedIsCopiedAndToldOnceAndTheFailedSaveAsWhatItIs) {
    const fs::path saves = folder.path / "saves";
    const fs::path shut = folder.path / "shut";
    fs::create_directories(saves);
    fs::create_directories(shut);
    // The first keys can be read and the last line cannot, so there is both a count to keep and a
    // damage to copy aside.
    std::ofstream(shut / "profile.ini") << "[game]\nversion=2\nstardust=345\n\x01\xfe[\n";
    fs::create_symlink("../shut/profile.ini", saves / "config.ini");
    // Run as an ordinary user, because permissions do not hold root back and the folder would stay
    // open to it.
    const pid_t child = inChildAsPlayer(folder.path, [&] {
        const FailuresSince failures;
        // Without the right to write, the profile behind the link cannot be replaced. The folder
        // of the saves stays open, so the copy aside can be made there.
        fs::permissions(shut, fs::perms::owner_read | fs::perms::owner_exec);
        DiskStorage storage(saves);
        int damageTold = 0;
        int failureTold = 0;
        // The damage stays on the disk through all three starts. From the second on, the copy
        // already made shows that it has been told.
        for (int start = 0; start < 3; ++start) {
            Session player(storage, {});
            player.step(40);
            EXPECT_EQ(player.state().Stardust, 345);
            for (const std::string& text : dialogsOf(player)) {
                damageTold += text.find("damaged") != std::string::npos ? 1 : 0;
                // A dialog may speak of the damage, of the failed save, or of both, so the two are
                // counted apart.
                if (text.find("could not be saved") == std::string::npos) continue;
                ++failureTold;
                EXPECT_THAT(text, testing::HasSubstr("not allowed"));
                EXPECT_THAT(text, testing::Not(testing::HasSubstr("space")));
            }
        }
        EXPECT_EQ(damageTold, 1);
        EXPECT_EQ(failureTold, 3) << "true at every start";
        EXPECT_EQ(DiskStorage(saves).read("config.ini.bak"), "[game]\nversion=2\nstardust=345\n\x01\xfe[\n");
        EXPECT_FALSE(fs::exists(saves / "config.ini.bak2")) << "copied once";
        return failures.none();
    });
    EXPECT_EQ(statusOf(child), 0);
}

TEST_F(RealDisk, ACopyAsideAlwaysFindsANameAndADamageKeptAsideBeforeIsNeitherCopiedNorToldAgain) {
    const fs::path saves = folder.path / "saves";
    const std::string damaged = "\x01\xfe[\n";
    // The first copy has no number: 1 gives "config.ini.bak" and 2 gives "config.ini.bak2".
    const auto copyName = [](int number) { return "config.ini.bak" + (number > 1 ? std::to_string(number) : ""); };
    const struct {
        const char* present;
        int others;     ///< Copies of other damage, from "config.ini.bak" on.
        bool sameAfter; ///< And then one of this very damage.
        int made;       ///< The number of the copy that is made, or 0 for none.
    } cases[] = {{"no copy", 0, false, 1},
                 {"a thousand copies of other damage", 1000, false, 1001},
                 {"a copy of this damage", 0, true, 0},
                 {"a copy of this damage after others", 2, true, 0}};
    for (const auto& [present, others, sameAfter, made] : cases) {
        SCOPED_TRACE(present);
        fs::remove_all(saves);
        fs::create_directories(saves);
        for (int number = 1; number <= others; ++number) {
            std::ofstream(saves / copyName(number)) << "other damage " << number << "\n";
        }
        // Follows directly on the copies of other damage: after 2 of them this very damage lies in
        // ".bak3", so the search must not stop at the first copy that differs.
        if (sameAfter) std::ofstream(saves / copyName(others + 1)) << damaged;
        std::ofstream(saves / "config.ini") << damaged;
        const std::size_t files = listing(saves).size();

        DiskStorage storage(saves);
        DamageLog damage;
        SavedFile file(storage, damage, "config.ini", Storage::largestFile);
        file.setAside();
        std::vector<std::string> told;
        for (const DamageLog::Copy& copy : damage.take()) told.push_back(copy.name);
        // The log names just the copy that was made in this run: ".bak1001" after a thousand
        // others, and nothing where the damage was already kept.
        EXPECT_EQ(told, made > 0 ? std::vector{copyName(made)} : std::vector<std::string>{});
        if (made > 0) {
            EXPECT_EQ(storage.read(copyName(made)), damaged);
        }
        EXPECT_EQ(listing(saves).size(), files + (made > 0 ? 1 : 0));
        // Once the damage is kept aside, by this call or an earlier one, the file may be replaced.
        EXPECT_EQ(file.store("[game]\nstardust=5\n"), Written::whole);
        EXPECT_EQ(storage.read("config.ini"), SavedFile::sealed("[game]\nstardust=5\n"));
    }
}

/// Refuses every copy, as a disk without room for a large one would, and counts the tries.
class CopiesRefused final : public PassingStorage {
public:
    using PassingStorage::PassingStorage;
    // Only the copy is refused. Reads and writes still pass through, so a save that does not land
    // is held back by its missing copy and by nothing else.
    Written copy(const std::string& from, const std::string& to) override {
        ++tries;
        return refusing ? Written::nothing : PassingStorage::copy(from, to);
    }

    bool refusing = true;
    int tries = 0;
};

TEST(SaveThatWaitsForItsCopy, TriesEverySoOftenAndLandsAsSoonAsTheCopyCanBeMade) {
    MemoryStorage memory;
    const std::string damaged = "[game]\nversion=2\nstardust=345\n\x01\xfe[\n";
    memory.files["config.ini"] = damaged;
    CopiesRefused storage(memory);
    Session session(storage, {});
    session.step(40);
    // The tries made during the start are not counted.
    storage.tries = 0;
    constexpr int frames = 600;
    for (int i = 0; i < frames; ++i) {
        // There is something new to save in each frame, so a game that tried at each save would
        // make 600 tries. Fewer than 600 / 20 = 30 are allowed.
        session.game().profile.save(session.state().Stardust = 1000 + i);
        session.step();
    }
    EXPECT_LT(storage.tries, frames / 20);
    EXPECT_GT(storage.tries, 3) << "it still tries";
    EXPECT_EQ(memory.files["config.ini"], damaged) << "not replaced before it is copied";

    storage.refusing = false;
    session.step(SavedFile::longestWait + 2); // With nothing new to save.
    EXPECT_EQ(memory.files["config.ini.bak"], damaged);
    // The last count given was 1000 + 600 - 1 = 1599; the late save must hold that one and not the
    // value from when the waiting began.
    EXPECT_EQ(Ini(memory.files["config.ini"]).number("game", "stardust"), 1000 + frames - 1);
}

TEST_F(RealDisk, AFileBeyondItsBoundIsReadInNoMoreMemoryThanTheBound) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer maps more address space than the limit allows";
#endif
    constexpr std::size_t bound = 64 << 20;
    std::ofstream(folder.path / "huge") << "[game]\n";
    fs::resize_file(folder.path / "huge", std::uintmax_t{1} << 30);
    const pid_t child = inChild([&] {
        // The limit is 128 MiB for the whole process and the file has 1 GiB, so neither the full
        // file nor a second buffer of the bound's size fits.
        limitMemoryTo(2 * bound);
        // The one byte beyond the bound tells the caller that the file goes on, without reading
        // the rest.
        return DiskStorage(folder.path).read("huge", bound).value().size() == bound + 1;
    });
    EXPECT_EQ(statusOf(child), 0);
}

TEST_F(RealDisk, TheFolderIsHeldAgainstASecondCopyOrTheStartRefusedWhereverItLies) {
    const fs::path saves = folder.path / "saves";
    enum class Then { held, refused, unheld };
    const struct {
        const char* where;
        fs::perms permissions;
        bool* fault;
        // Held: the lock is taken. Refused: the constructor throws. Unheld: it returns without the
        // lock.
        Then then;
    } cases[] = {
        {"a folder that can be written but not listed", fs::perms::owner_write | fs::perms::owner_exec, nullptr,
         Then::held},
        {"a network mount, whose locks need a descriptor open for writing", fs::perms::owner_all,
         &FailingCalls::lockNeedsWriting, Then::held},
        {"a system that gives no locks", fs::perms::owner_all, &FailingCalls::lockRefused, Then::refused},
        {"a folder that cannot be written, where nothing can be saved anyway",
         fs::perms::owner_read | fs::perms::owner_exec, &FailingCalls::lockRefused, Then::unheld},
    };
    // A player who is not root cannot empty a folder that is not theirs to write and list.
    const auto emptied = [&] {
        // The rights are given back first, since remove_all has to list the folder and remove what
        // is in it.
        if (fs::exists(saves)) fs::permissions(saves, fs::perms::owner_all);
        fs::remove_all(saves);
    };
    for (const auto& [where, permissions, fault, then] : cases) {
        SCOPED_TRACE(where);
        emptied();
        fs::create_directories(saves);
        const pid_t child = inChildAsPlayer(folder.path, [&] {
            const FailuresSince failures;
            fs::permissions(saves, permissions);
            // Set in the child alone, so the parent and the cases after this one run without the
            // fault.
            if (fault) *fault = true;
            if (then == Then::refused) {
                // The message must name the folder but not speak of a running game: the player
                // would otherwise look for a second copy that does not exist.
                EXPECT_THAT([&] { FolderLock lock(saves); },
                            testing::ThrowsMessage<std::runtime_error>(testing::AllOf(
                                testing::HasSubstr(saves.string()), testing::Not(testing::HasSubstr("running")))));
                return failures.none();
            }
            const FolderLock first(saves);
            EXPECT_EQ(first.held(), then == Then::held);
            if (then == Then::held) {
                // Both locks are made in one process, so the lock has to belong to the opened
                // file. Locks that belong to a process would let the second through.
                EXPECT_THAT([&] { FolderLock second(saves); }, alreadyRunning(saves));
            }
            return failures.none();
        });
        EXPECT_EQ(statusOf(child), 0);
    }
    // The last case leaves the folder with narrow rights; it is cleared here so that the scratch
    // folder can be removed.
    emptied();
}

TEST_F(RealDisk, AFolderThatCanBeWrittenButNotListedKeepsWhatIsSavedWithoutAFalseAlarm) {
    const fs::path saves = folder.path / "saves";
    fs::create_directories(saves);
    const pid_t child = inChildAsPlayer(folder.path, [&] {
        const FailuresSince failures;
        // Files in such a folder can be made and opened by name, but its names cannot be read, so
        // a step that lists the folder fails although the save itself works.
        fs::permissions(saves, fs::perms::owner_write | fs::perms::owner_exec);
        const FolderLock lock(saves);
        DiskStorage storage(lock);
        Session player(storage, {});
        player.step(40);
        player.game().profile.save(player.state().Stardust = 250);
        player.step();
        EXPECT_THAT(dialogsOf(player), testing::IsEmpty());
        // Starts again from the disk, to show that the count was really written and not just held
        // in memory.
        player.restart();
        player.step(40);
        EXPECT_EQ(player.state().Stardust, 250);
        return failures.none();
    });
    EXPECT_EQ(statusOf(child), 0);
}

TEST_F(RealDisk, AGameWritesOnlyIntoTheFolderThatItHoldsEvenOnceThatIsMovedAside) {
    const fs::path saves = folder.path / "saves";
    const fs::path moved = folder.path / "moved";
    fs::create_directories(saves);
    const FolderLock lock(saves);
    DiskStorage storage(lock);
    Session player(storage, {});
    player.game().profile.save(player.state().Stardust = 250);
    player.step();

    // As when a backup is put back while the game runs.
    fs::rename(saves, moved);
    // The copy takes the old path and holds the same files, the lock file among them, but it is
    // another folder.
    fs::copy(moved, saves, fs::copy_options::recursive);
    player.game().profile.save(player.state().Stardust = 1050);
    player.step();
    // A storage that went by the path would have written 1050 into the copy. The count lands in
    // the folder that was locked, wherever that now lies.
    EXPECT_EQ(storedStardust(moved), 1050);
    EXPECT_EQ(storedStardust(saves), 250);
    // The lock moved along with its folder, so the folder is refused under its new name too.
    EXPECT_THAT([&] { FolderLock second(moved); }, alreadyRunning(moved));
}

TEST_F(RealDisk, TheFoldersThatTheGameMakesAreThePlayersAloneWhateverTheUmask) {
    // With these masks a folder asked for with full rights would get 0777 and 0755; the game's
    // folders must have 0700 under both.
    for (const mode_t mask : {00, 022}) {
        SCOPED_TRACE(mask);
        fs::remove_all(folder.path / "data");
        // The umask belongs to the whole process, so it is changed in a child and the parent keeps
        // its own.
        const pid_t child = inChild([&] {
            const FailuresSince failures;
            ::umask(mask);
            // The lock and the storage each make a path of their own, so both ways of making
            // folders are tested. "data" is made by the lock, which comes first.
            const FolderLock lock(folder.path / "data/locked/saves");
            EXPECT_EQ(DiskStorage(folder.path / "data/written/saves").write("config.ini", "[game]\n"), Written::whole);
            // The folders on the way are checked as well as the last ones, since each is made by
            // the game.
            for (const char* made :
                 {"data", "data/locked", "data/locked/saves", "data/written", "data/written/saves"}) {
                EXPECT_EQ(fs::status(folder.path / made).permissions(), fs::perms::owner_all) << made;
            }
            return failures.none();
        });
        EXPECT_EQ(statusOf(child), 0);
    }
}

} // namespace
} // namespace game
