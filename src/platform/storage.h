#pragma once

#include <cstddef>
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

/// A place for the game's own files. Only plain files are read or written, and nothing is read whole that may be
/// too large to hold.
class Storage {
public:
    /// More than any of the game's files should ever hold.
    static constexpr std::size_t largestFile = 4 << 20;

    virtual ~Storage() = default;

    /// Empty when there is no such file. At most `limit` + 1 bytes are read, so a longer result stands for a file
    /// that is longer than the limit. Throws std::runtime_error, naming the file, when there is one but it cannot be
    /// read, or it is not a plain file.
    std::optional<std::string> read(const std::string& name, std::size_t limit = largestFile) {
        return readUpTo(name, limit);
    }
    /// Whether anything has the name, without reading it. Throws as read() does for anything but a plain file.
    virtual bool exists(const std::string& name) = 0;
    /// All or nothing: after a write that leaves nothing, or a crash, the old contents are still whole.
    [[nodiscard]] virtual Written write(const std::string& name, const std::string& contents) = 0;
    /// Writes a copy of a file, whatever its size, under a name that is free, with the file's permissions.
    [[nodiscard]] virtual Written copy(const std::string& from, const std::string& to) = 0;

private:
    virtual std::optional<std::string> readUpTo(const std::string& name, std::size_t limit) = 0;
};

/// A link in the folder is followed: its target is replaced and keeps its permissions, and the link stays. A link to
/// anything but a plain file is neither read nor written through.
class DiskStorage final : public Storage {
public:
    explicit DiskStorage(std::filesystem::path folder) : folder(std::move(folder)) {}

    bool exists(const std::string& name) override;
    Written write(const std::string& name, const std::string& contents) override;
    Written copy(const std::string& from, const std::string& to) override;

private:
    std::optional<std::string> readUpTo(const std::string& name, std::size_t limit) override;

    std::filesystem::path folder;
};

/// Holds a folder for as long as it lives, against every other process that asks for it. The system lets go when
/// the process ends, however it ends, and nothing is left in the folder.
class FolderLock {
public:
    /// Makes the folder if it is not there. Throws std::runtime_error when another process holds it. A folder that
    /// cannot be made or opened is not held: nothing can be saved in it either.
    explicit FolderLock(const std::filesystem::path& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    bool held() const { return descriptor >= 0; }

private:
    int descriptor = -1;
};

/// Files that last as long as the object, for tests and benchmarks.
class MemoryStorage final : public Storage {
public:
    bool exists(const std::string& name) override { return files.contains(name); }
    Written write(const std::string& name, const std::string& contents) override;
    Written copy(const std::string& from, const std::string& to) override;

    std::map<std::string, std::string> files;
    bool full = false; ///< Refuses every write.
    int writes = 0;    ///< The writes and copies made.
    int tries = 0;     ///< The writes and copies asked for, made or refused.

private:
    std::optional<std::string> readUpTo(const std::string& name, std::size_t limit) override;
};

/// The names of the copies of damaged files made since the player was last told.
class DamageLog {
public:
    void note(std::string copy) { copies.push_back(std::move(copy)); }
    std::vector<std::string> take() { return std::exchange(copies, {}); }

private:
    std::vector<std::string> copies;
};

/// One file, written only when its contents change.
class SavedFile {
public:
    /// Reads at most `limit` bytes of the file. Throws std::runtime_error, as Storage::read() does, when the file is
    /// there but cannot be read. A longer file is damaged: it is set aside, and only its whole lines within the
    /// limit are kept.
    SavedFile(Storage& storage, DamageLog& damage, std::string name, std::size_t limit);

    /// What the file holds, as read, or as last written.
    const std::optional<std::string>& contents() const { return stored; }
    bool outsized() const { return tooLong; }

    /// Whole when the contents are on the disk for good. After any other result nothing is taken for granted of what
    /// the disk holds, and the next store writes even the same contents again.
    [[nodiscard]] Written store(const std::string& contents);

    /// After stores that failed, whether it is time to try again: at once, and then after 1, 3, 7 and so on more
    /// calls, up to longestWait, so that a disk that refuses every write costs the game next to nothing.
    [[nodiscard]] bool retryDue();
    /// The next retry is due at once, as when there is something new to save, or at the close.
    void retryNow() { skipsLeft = 0; }
    static constexpr int longestWait = 128;

    /// The file as it was found is damaged. It is copied, once, to the first free name of "NAME.bak", "NAME.bak2"
    /// and so on: at once, or else before anything replaces it. The copy is noted in the damage log. Throws
    /// std::runtime_error, naming it, for a name of a copy that holds something other than a plain file.
    void setAside();

private:
    enum class Copy { none, due, made };

    bool writeCopy();
    Written tryToStore(const std::string& contents);

    Storage& storage;
    DamageLog& damage;
    std::string name;
    std::optional<std::string> stored;
    bool tooLong = false;
    bool settled = true; ///< The disk is known to hold `stored` for good.
    Copy copy = Copy::none;
    int failures = 0; ///< Since the last store that succeeded.
    int skipsLeft = 0;
};

} // namespace platform
