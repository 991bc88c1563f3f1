#include "platform/storage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

namespace fs = std::filesystem;

class Descriptor {
public:
    Descriptor(const fs::path& path, int flags, mode_t mode = 0644)
        : number(::open(path.c_str(), flags | O_CLOEXEC, mode)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (isOpen()) ::close(number);
    }

    bool isOpen() const { return number >= 0; }
    bool sync() const { return isOpen() && ::fsync(number) == 0; }
    bool setMode(mode_t mode) const { return isOpen() && ::fchmod(number, mode) == 0; }
    bool close() { return isOpen() && ::close(std::exchange(number, -1)) == 0; }

    /// Empty unless what is open is a plain file.
    std::optional<struct stat> plainFile() const {
        struct stat found = {};
        if (!isOpen() || ::fstat(number, &found) != 0 || !S_ISREG(found.st_mode)) return std::nullopt;
        return found;
    }

    bool readUpTo(std::size_t most, std::string& contents) const {
        std::array<char, 1 << 16> block{};
        while (contents.size() < most) {
            const ssize_t count = ::read(number, block.data(), std::min(block.size(), most - contents.size()));
            if (count == 0) return true;
            if (count > 0) contents.append(block.data(), static_cast<std::size_t>(count));
            else if (errno != EINTR) return false;
        }
        return true;
    }

    bool writeAll(std::string_view contents, off_t at) const {
        while (!contents.empty()) {
            const ssize_t count = ::pwrite(number, contents.data(), contents.size(), at);
            if (count >= 0) {
                contents.remove_prefix(static_cast<std::size_t>(count));
                at += count;
            } else if (errno != EINTR) {
                return false;
            }
        }
        return true;
    }

    /// Copies the first `size` bytes of a file a block at a time. The holes of a sparse file stay holes.
    bool copyFrom(const Descriptor& source, off_t size) const {
        std::array<char, 1 << 16> block{};
        for (off_t at = 0; at < size;) {
            off_t data = ::lseek(source.number, at, SEEK_DATA);
            if (data < 0 && errno == ENXIO) break; // Nothing but a hole from here on.
            if (data < 0) data = at;               // A file system that cannot tell holes from data.
            off_t hole = ::lseek(source.number, data, SEEK_HOLE);
            if (hole < 0) hole = size;
            for (at = data; at < std::min(hole, size);) {
                const auto most = static_cast<std::size_t>(std::min<off_t>(std::ssize(block), hole - at));
                const ssize_t count = ::pread(source.number, block.data(), most, at);
                if (count == 0) return false; // It was cut short while being copied.
                if (count < 0 && errno == EINTR) continue;
                if (count < 0 || !writeAll({block.data(), static_cast<std::size_t>(count)}, at)) return false;
                at += count;
            }
        }
        return ::ftruncate(number, size) == 0;
    }

private:
    int number;
};

/// Makes a rename in the folder last through a power cut, on the file systems that can promise it.
bool syncFolder(const fs::path& path) {
    Descriptor folder(path, O_RDONLY | O_DIRECTORY);
    return folder.isOpen() && (folder.sync() || errno == EINVAL) && folder.close();
}

/// True for a plain file or a link to one, and false when nothing has the name. Throws, naming the file, for
/// anything else: nothing else is ever opened, since a pipe or a device may block, or never end.
bool isPlainFile(const fs::path& path) {
    struct stat found = {};
    if (::stat(path.c_str(), &found) == 0) {
        if (S_ISREG(found.st_mode)) return true;
        throw std::runtime_error(path.string() + " is not a plain file");
    }
    // A link whose target is missing is a file that is there but out of reach, perhaps on a disk not mounted.
    const int reason = errno;
    if ((reason == ENOENT || reason == ENOTDIR) && ::lstat(path.c_str(), &found) != 0) return false;
    throw std::system_error(reason, std::generic_category(), "cannot read " + path.string());
}

/// Opens a file that isPlainFile() has passed, and checks it again once it is open, in case the name has changed
/// hands in between.
struct OpenedPlainFile {
    explicit OpenedPlainFile(const fs::path& path) : file(path, O_RDONLY | O_NONBLOCK | O_NOCTTY) {
        if (const std::optional<struct stat> found = file.plainFile()) status = *found;
        else if (file.isOpen()) throw std::runtime_error(path.string() + " is not a plain file");
        else throw std::system_error(errno, std::generic_category(), "cannot read " + path.string());
    }

    Descriptor file;
    struct stat status = {};
};

/// Puts a new file in the place of `target`, all or nothing. `fill` writes its contents. A new file gets the
/// permissions `mode`, or those of a file that is created by default when there is none.
Written replaceFile(const fs::path& target, std::optional<mode_t> mode,
                    const std::function<bool(const Descriptor&)>& fill) {
    const fs::path temporary = target.string() + ".tmp";
    ::unlink(temporary.c_str()); // Whatever a killed write left behind. A folder of that name stays in the way.
    Descriptor file(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode ? 0600 : 0644);
    if (!file.isOpen()) return Written::nothing;
    if ((mode && !file.setMode(*mode)) || !fill(file) || !file.sync() || !file.close() ||
        ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return Written::nothing;
    }
    return syncFolder(target.parent_path()) ? Written::whole : Written::unsynced;
}

} // namespace

std::optional<std::string> DiskStorage::readUpTo(const std::string& name, std::size_t limit) {
    const fs::path path = folder / name;
    if (!isPlainFile(path)) return std::nullopt;
    const OpenedPlainFile opened(path);
    std::string contents;
    if (!opened.file.readUpTo(limit + 1, contents)) {
        throw std::system_error(errno, std::generic_category(), "cannot read " + path.string());
    }
    return contents;
}

bool DiskStorage::exists(const std::string& name) { return isPlainFile(folder / name); }

Written DiskStorage::write(const std::string& name, const std::string& contents) {
    std::error_code error; // A folder that cannot be made shows as a file that cannot be opened.
    fs::create_directories(folder, error);

    // A link is resolved once, so that what is written and renamed is its target. One that leads nowhere is kept.
    fs::path target = folder / name;
    struct stat old = {};
    if (::lstat(target.c_str(), &old) == 0 && S_ISLNK(old.st_mode)) {
        target = fs::canonical(target, error);
        if (error) return Written::nothing;
    }
    std::optional<mode_t> mode;
    if (::stat(target.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) return Written::nothing; // Neither a device, nor a pipe, nor a folder is replaced.
        mode = old.st_mode & 07777;
    }
    return replaceFile(target, mode, [&](const Descriptor& file) { return file.writeAll(contents, 0); });
}

Written DiskStorage::copy(const std::string& from, const std::string& to) {
    const fs::path source = folder / from;
    if (!isPlainFile(source)) return Written::nothing;
    const OpenedPlainFile original(source);
    return replaceFile(folder / to, original.status.st_mode & 07777,
                       [&](const Descriptor& file) { return file.copyFrom(original.file, original.status.st_size); });
}

FolderLock::FolderLock(const fs::path& folder) {
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0 || ::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return;
    const int reason = errno;
    ::close(std::exchange(descriptor, -1));
    if (reason == EWOULDBLOCK) throw std::runtime_error("the game is already running on " + folder.string());
}

FolderLock::~FolderLock() {
    if (held()) ::close(descriptor);
}

std::optional<std::string> MemoryStorage::readUpTo(const std::string& name, std::size_t limit) {
    const auto found = files.find(name);
    return found == files.end() ? std::nullopt : std::optional(found->second.substr(0, limit + 1));
}

Written MemoryStorage::write(const std::string& name, const std::string& contents) {
    ++tries;
    if (full) return Written::nothing;
    files[name] = contents;
    ++writes;
    return Written::whole;
}

Written MemoryStorage::copy(const std::string& from, const std::string& to) {
    const auto found = files.find(from);
    if (found == files.end()) return Written::nothing;
    return write(to, std::string(found->second));
}

SavedFile::SavedFile(Storage& storage, DamageLog& damage, std::string name, std::size_t limit)
    : storage(storage), damage(damage), name(std::move(name)), stored(storage.read(this->name, limit)) {
    if (!stored || stored->size() <= limit) return;
    tooLong = true;
    settled = false;
    stored->resize(stored->rfind('\n', limit - 1) + 1); // A line cut short might read as another value.
    setAside();
}

Written SavedFile::store(const std::string& contents) {
    if (settled && stored == contents) return Written::whole;
    const Written written = tryToStore(contents);
    if (written == Written::whole) failures = 0;
    skipsLeft = written == Written::whole ? 0 : std::min((1 << failures) - 1, longestWait);
    if (written != Written::whole) failures = std::min(failures + 1, 30);
    return written;
}

bool SavedFile::retryDue() {
    if (skipsLeft == 0) return true;
    --skipsLeft;
    return false;
}

Written SavedFile::tryToStore(const std::string& contents) {
    if (copy == Copy::due) {
        bool copied = false;
        try {
            copied = writeCopy();
        } catch (const std::runtime_error&) {
            // A name for the copy that is not a plain file: the start stops for one, so it came in play.
        }
        if (!copied) return Written::nothing;
    }
    const Written written = storage.write(name, contents);
    // After a failure nothing is known of what the disk holds, so that the next store writes again.
    settled = written == Written::whole;
    if (written != Written::nothing) stored = contents;
    return written;
}

void SavedFile::setAside() {
    if (copy != Copy::none || !stored) return;
    copy = Copy::due;
    (void)writeCopy();
}

bool SavedFile::writeCopy() {
    constexpr int mostCopies = 1000;
    for (int number = 1; number <= mostCopies; ++number) {
        const std::string name = this->name + ".bak" + (number > 1 ? std::to_string(number) : "");
        // Throws for a name that is not a plain file; a file that cannot be read is somebody's copy all the same.
        if (storage.exists(name)) continue;
        if (storage.copy(this->name, name) == Written::nothing) return false;
        copy = Copy::made;
        damage.note(name);
        return true;
    }
    return false;
}

} // namespace platform
