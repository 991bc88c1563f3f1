#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// What a write left on the disk.
enum class Written {
    nothing,  ///< Whatever the name held before, a file or none, is still there whole.
    unsynced, ///< The new contents are in place, but may not outlast a power cut.
    whole,    ///< The new contents are in place for good.
};

/// Why a write failed, as far as the player can do something about it.
enum class Refusal {
    none,
    full,        ///< There is no room on the disk, or the file would pass a limit on its size.
    forbidden,   ///< The game is not allowed to write there, or the disk is read-only.
    inUse,       ///< Another process holds the folder.
    inTheWay,    ///< Something that is not a plain file has the name.
    unreachable, ///< The file or a folder above it is not there, as when its disk is not mounted.
    failed,      ///< The disk or the system failed.
};

/// A place for the game's own files. Only plain files are read or written, and nothing is read whole that may be
/// too large to hold.
class Storage {
public:
    /// More than any of the game's files should ever hold.
    static constexpr std::size_t largestFile = 4 << 20;

    virtual ~Storage() = default;

    /// Empty when there is no such file. At most `limit` + 1 bytes are read, and held in no more room than that, so
    /// a longer result stands for a file that is longer than the limit. Throws std::runtime_error, naming the file,
    /// when there is one but it cannot be read, or it is not a plain file.
    std::optional<std::string> read(const std::string& name, std::size_t limit = largestFile) {
        return readUpTo(name, limit);
    }
    /// Whether anything has the name, without reading it. Throws as read() does for anything but a plain file.
    virtual bool exists(const std::string& name) = 0;
    /// All or nothing: after a write that leaves nothing, or a crash, the old contents are still whole.
    [[nodiscard]] virtual Written write(const std::string& name, const std::string& contents) = 0;
    /// Writes a copy of a file, whatever its size, under a name that is free, with the file's permissions.
    [[nodiscard]] virtual Written copy(const std::string& from, const std::string& to) = 0;
    /// Whether two plain files hold the same bytes, whatever their size. False when either cannot be read.
    virtual bool same(const std::string& name, const std::string& other) = 0;
    /// Why the latest write or copy that failed to leave its file whole failed, whatever came after it.
    virtual Refusal lastRefusal() const = 0;

private:
    virtual std::optional<std::string> readUpTo(const std::string& name, std::size_t limit) = 0;
};

/// An open folder, for as long as the object lives.
class OpenFolder {
public:
    OpenFolder() = default;
    explicit OpenFolder(int descriptor) : descriptor(descriptor) {}
    OpenFolder(OpenFolder&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}
    OpenFolder& operator=(OpenFolder&& other) noexcept;
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    ~OpenFolder();

    /// Opens a folder that is there, so that it can be read, or else, where it may be searched but not read, only
    /// so that the files in it can be reached.
    static OpenFolder at(const std::filesystem::path& path);
    /// Makes the folder first if it is not there, with the folders above it, each for its owner alone.
    static OpenFolder made(const std::filesystem::path& path);

    bool isOpen() const { return descriptor >= 0; }
    int number() const { return descriptor; }

private:
    int descriptor = -1;
};

/// Holds a folder for as long as it lives, against every other process that asks for it, through the lock file
/// ".lock" in it. The system lets go when the process ends, however it ends.
class FolderLock {
public:
    /// Makes the folder, for its owner alone, if it is not there. Throws std::runtime_error when another process
    /// holds it, or when it cannot be held for any other reason, unless nothing can be saved in it now anyway: a
    /// folder that cannot be made or written, or whose disk is too full for the lock file, is not held. A
    /// DiskStorage made from the lock then holds the folder before it writes, or else writes nothing.
    explicit FolderLock(const std::filesystem::path& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    bool held() const { return descriptor >= 0; }

private:
    friend class DiskStorage;

    std::filesystem::path path;
    OpenFolder folder;
    int descriptor = -1;
};

/// The files of one folder. Once the folder is open, at the first call that finds it or at the first write, that
/// folder is the one read and written, wherever it is moved, whatever then takes its name. A link in the folder is
/// followed: its target is replaced and keeps its permissions, and the link stays. A link to anything but a plain
/// file is neither read nor written through. A new file is made beside the one it replaces, without a name while it
/// is written where the file system allows, and under a hidden name that bears the number of its inode before it
/// takes the old one's place. By that name what a killed write left is known, and cleared at the next write of the
/// file; nothing else beside it is touched.
class DiskStorage final : public Storage {
public:
    explicit DiskStorage(std::filesystem::path folder) : path(std::move(folder)) {}
    /// The folder that a lock holds, or was to hold: if the lock is not held, the first write takes it, and no write
    /// is made until one can. The storage holds the folder for as long as it lives, whatever becomes of the lock.
    explicit DiskStorage(const FolderLock& lock);
    DiskStorage(const DiskStorage&) = delete;
    DiskStorage& operator=(const DiskStorage&) = delete;
    ~DiskStorage() override;

    bool exists(const std::string& name) override;
    Written write(const std::string& name, const std::string& contents) override;
    Written copy(const std::string& from, const std::string& to) override;
    bool same(const std::string& name, const std::string& other) override;
    Refusal lastRefusal() const override { return refusal; }

private:
    std::optional<std::string> readUpTo(const std::string& name, std::size_t limit) override;
    /// The descriptor of the folder, or -1 when it cannot be opened (yet).
    int folder(bool make);
    /// The same, or -1 when it is not there. Throws, naming the file, when it cannot be reached.
    int folderToRead(const std::string& name);
    /// Whether a write may go ahead: the folder is held, or needs not be.
    bool holdsFolder();
    Written refusedFor(int reason);
    /// What a write left, with the reason for it, when it was not whole.
    Written noting(Written written, int reason);

    std::filesystem::path path;
    OpenFolder opened;
    int openFailure = 0;
    bool mustHold = false; ///< Made from a lock: no write without holding the folder.
    int lockFile = -1;     ///< The descriptor of ".lock" that holds the folder.
    Refusal refusal = Refusal::none;
};

/// Files that last as long as the object, for tests and benchmarks.
class MemoryStorage final : public Storage {
public:
    bool exists(const std::string& name) override { return files.contains(name); }
    Written write(const std::string& name, const std::string& contents) override;
    Written copy(const std::string& from, const std::string& to) override;
    bool same(const std::string& name, const std::string& other) override;
    Refusal lastRefusal() const override { return full ? Refusal::full : Refusal::none; }

    std::map<std::string, std::string> files;
    bool full = false; ///< Refuses every write.
    int writes = 0;    ///< The writes and copies made.
    int tries = 0;     ///< The writes and copies asked for, made or refused.

private:
    std::optional<std::string> readUpTo(const std::string& name, std::size_t limit) override;
};

} // namespace platform
