#include "platform/storage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <tuple>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

namespace fs = std::filesystem;

class Descriptor {
public:
    /// Opens a file in the open folder of that descriptor.
    Descriptor(int folder, const std::string& name, int flags, mode_t mode = 0644)
        : number(::openat(folder, name.c_str(), flags | O_CLOEXEC, mode)) {}
    /// Owns a descriptor that is open already, or none for -1.
    explicit Descriptor(int number) : number(number) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            if (isOpen()) ::close(number);
            number = std::exchange(other.number, -1);
        }
        return *this;
    }
    ~Descriptor() {
        if (isOpen()) ::close(number);
    }

    bool isOpen() const { return number >= 0; }
    int get() const { return number; }
    bool sync() const { return isOpen() && ::fsync(number) == 0; }
    bool setMode(mode_t mode) const { return isOpen() && ::fchmod(number, mode) == 0; }
    bool close() { return isOpen() && ::close(std::exchange(number, -1)) == 0; }
    /// Hands the descriptor over to the caller.
    int release() { return std::exchange(number, -1); }

    /// Empty unless what is open is a plain file.
    std::optional<struct stat> plainFile() const {
        struct stat found = {};
        if (!isOpen() || ::fstat(number, &found) != 0 || !S_ISREG(found.st_mode)) return std::nullopt;
        return found;
    }

    /// Never holds more than `most` bytes, however long the file.
    bool readUpTo(std::size_t most, std::string& contents) const {
        if (const std::optional<struct stat> found = plainFile()) {
            contents.reserve(std::min(most, static_cast<std::size_t>(std::max<off_t>(found->st_size, 0))));
        }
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

/// What a failed call of the system means for the player.
Refusal refusalOf(int reason) {
    switch (reason) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return Refusal::full;
    case EACCES:
    case EPERM:
    case EROFS: return Refusal::forbidden;
    case EWOULDBLOCK: return Refusal::inUse;
    case EEXIST:
    case EISDIR:
    case ENOTEMPTY: return Refusal::inTheWay;
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
    case ESTALE:
    case ENOTCONN: return Refusal::unreachable;
    default: return Refusal::failed;
    }
}

std::system_error cannotRead(int reason, const fs::path& path) {
    return {reason, std::generic_category(), "cannot read " + path.string()};
}

/// Makes a rename in the folder last through a power cut, on the file systems that can promise it. A folder that
/// may be written but not read cannot be opened to be synced; the whole file system that holds it is, instead.
bool syncFolder(int folder, const std::string& renamed) {
    Descriptor listing(folder, ".", O_RDONLY | O_DIRECTORY);
    if (listing.isOpen()) return (listing.sync() || errno == EINVAL) && listing.close();
    if (errno != EACCES) return false;
    const Descriptor file(folder, renamed, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    return file.isOpen() && ::syncfs(file.get()) == 0;
}

/// True for a plain file or a link to one, and false when nothing has the name. Throws, naming the file, for
/// anything else: nothing else is ever opened, since a pipe or a device may block, or never end.
bool isPlainFile(int folder, const std::string& name, const fs::path& path) {
    struct stat found = {};
    if (::fstatat(folder, name.c_str(), &found, 0) == 0) {
        if (S_ISREG(found.st_mode)) return true;
        throw std::runtime_error(path.string() + " is not a plain file");
    }
    // A link whose target is missing is a file that is there but out of reach, perhaps on a disk not mounted.
    const int reason = errno;
    if ((reason == ENOENT || reason == ENOTDIR) && ::fstatat(folder, name.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) {
        return false;
    }
    throw cannotRead(reason, path);
}

/// Opens a file that isPlainFile() has passed, and checks it again once it is open, in case the name has changed
/// hands in between.
struct OpenedPlainFile {
    OpenedPlainFile(int folder, const std::string& name, const fs::path& path)
        : file(folder, name, O_RDONLY | O_NONBLOCK | O_NOCTTY) {
        if (const std::optional<struct stat> found = file.plainFile()) status = *found;
        else if (file.isOpen()) throw std::runtime_error(path.string() + " is not a plain file");
        else throw cannotRead(errno, path);
    }

    Descriptor file;
    struct stat status = {};
};

/// Where a name leads: the folder and the name in it of the file that a chain of links ends at, or the name itself
/// when it is no link. Empty when a link leads nowhere.
struct Place {
    OpenFolder owned; ///< When a link leads out of the folder.
    int folder;
    std::string name;
};

std::optional<Place> followLinks(int start, const std::string& name) {
    Place place{{}, start, name};
    for (int links = 0;; ++links) {
        struct stat found = {};
        if (::fstatat(place.folder, place.name.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) {
            if (links > 0 || errno != ENOENT) return std::nullopt;
            return place; // A new file.
        }
        if (!S_ISLNK(found.st_mode)) return place;
        std::array<char, 4096> target{};
        const ssize_t length = ::readlinkat(place.folder, place.name.c_str(), target.data(), target.size());
        if (links == 40 || length <= 0 || static_cast<std::size_t>(length) == target.size()) return std::nullopt;
        const std::string text(target.data(), static_cast<std::size_t>(length));
        const std::size_t slash = text.rfind('/');
        if (slash == std::string::npos) {
            place.name = text;
            continue;
        }
        // Relative to the folder of the link, as the system reads it.
        const std::string above = slash == 0 ? "/" : text.substr(0, slash);
        OpenFolder next(::openat(place.folder, above.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!next.isOpen()) return std::nullopt;
        place.owned = std::move(next);
        place.folder = place.owned.number();
        place.name = text.substr(slash + 1);
    }
}

struct Outcome {
    Written written;
    int reason = 0; ///< Why nothing was written.
};

/// The hidden name under which a new file waits to replace `name`. It bears the number of the file's own inode, so
/// that what a killed write left can be told from whatever someone else put there; where that name is taken, a
/// later attempt adds its count.
std::string temporaryName(const std::string& name, ino_t inode, unsigned attempt) {
    return "." + name + "." + std::to_string(inode) + (attempt > 0 ? "." + std::to_string(attempt) : "") + ".tmp";
}

/// The inode number that a temporary name of `name` bears, or none for any other name.
std::optional<ino_t> inodeNamed(std::string_view entry, const std::string& name) {
    const std::string start = "." + name + ".";
    if (!entry.starts_with(start)) return std::nullopt;
    const char* const end = entry.data() + entry.size();
    ino_t inode = 0;
    unsigned attempt = 0;
    const auto [afterInode, error] = std::from_chars(entry.data() + start.size(), end, inode);
    if (error == std::errc() && afterInode < end && *afterInode == '.') std::from_chars(afterInode + 1, end, attempt);
    if (error != std::errc() || entry != temporaryName(name, inode, attempt)) return std::nullopt;
    return inode;
}

/// Takes the name away from the folder if it still leads to that very file.
void removeIfSame(int folder, const std::string& name, const struct stat& file) {
    struct stat found = {};
    if (::fstatat(folder, name.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0 && found.st_ino == file.st_ino &&
        found.st_dev == file.st_dev) {
        ::unlinkat(folder, name.c_str(), 0);
    }
}

/// Removes what killed writes of `name` left in the folder, and only what no one but the game can have made: a plain
/// file of this process's owner, with no other name, under a temporary name of `name` that bears its own inode
/// number, and that no write in progress holds. In a folder that cannot be listed, nothing can be found.
void removeLeftovers(int folder, const std::string& name) {
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return;
    DIR* const entries = ::fdopendir(listed);
    if (!entries) {
        ::close(listed);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const std::optional<ino_t> inode = inodeNamed(entry->d_name, name);
        struct stat found = {};
        if (!inode || ::fstatat(folder, entry->d_name, &found, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(found.st_mode) ||
            found.st_ino != *inode || found.st_nlink != 1 || found.st_uid != ::geteuid()) {
            continue;
        }
        // Open for writing, which a network mount asks of a descriptor that takes a lock.
        const Descriptor file(folder, entry->d_name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        const std::optional<struct stat> opened = file.plainFile();
        if (opened && opened->st_ino == found.st_ino && ::flock(file.get(), LOCK_EX | LOCK_NB) == 0) {
            removeIfSame(folder, entry->d_name, *opened);
        }
    }
    ::closedir(entries);
}

/// Gives a file its temporary name of `name`, through `link`, which names it without replacing anything and returns
/// the reason for a failure. Empty, with the reason, when it cannot be named.
std::string namedByInode(const std::string& name, ino_t inode, int& reason,
                         const std::function<int(const std::string&)>& link) {
    for (unsigned attempt = 0; attempt < 16; ++attempt) {
        std::string temporary = temporaryName(name, inode, attempt);
        reason = link(temporary);
        if (reason == 0) return temporary;
        if (reason != EEXIST) break;
    }
    return {};
}

/// A new file in the folder, made without a name if `unnamed` and the file system can, or else under a name that
/// nothing had, which is then turned into its temporary name where the file system allows. It is locked while it is
/// made, so that no other write takes it for a leftover.
struct NewFile {
    NewFile(int folder, const std::string& name, mode_t mode, bool unnamed) {
        if (unnamed) file = Descriptor(::openat(folder, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, mode));
        if (!unnamed || (!file.isOpen() && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))) {
            makeNamed(folder, name, mode);
        }
        reason = errno;
        if (!file.isOpen() || ::fstat(file.get(), &status) != 0) return;
        ::flock(file.get(), LOCK_EX | LOCK_NB); // Where the system gives no locks, a leftover is kept.
    }

    bool named() const { return !temporary.empty(); }

    Descriptor file{-1};
    std::string temporary; ///< Empty while the file has no name.
    struct stat status = {};
    int reason = 0; ///< Why it could not be made.

private:
    void makeNamed(int folder, const std::string& name, mode_t mode) {
        // A name of the process, which another process of that number may have left.
        std::string made;
        for (unsigned attempt = 0; attempt < 16 && !file.isOpen() && (attempt == 0 || errno == EEXIST); ++attempt) {
            made = "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
            file = Descriptor(folder, made, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
        }
        struct stat found = {};
        if (!file.isOpen() || ::fstat(file.get(), &found) != 0) return;
        temporary = made;
        int failure = 0;
        const std::string renamed = namedByInode(name, found.st_ino, failure, [&](const std::string& to) {
            if (::renameat2(folder, made.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
            if (errno != EINVAL) return errno;
            // A file system that cannot rename without replacing, such as a network mount, may link.
            if (::linkat(folder, made.c_str(), folder, to.c_str(), 0) != 0) return errno;
            ::unlinkat(folder, made.c_str(), 0);
            return 0;
        });
        if (!renamed.empty()) temporary = renamed;
    }
};

/// Puts a new file in the place of `name`, all or nothing. `fill` writes its contents. A new file gets the
/// permissions `mode`, or those of a file that is created by default when there is none. Where the file system
/// allows, it has no name until it is whole, so that a write killed before then leaves nothing at all.
Outcome replaceFile(int folder, const std::string& name, std::optional<mode_t> mode,
                    const std::function<bool(const Descriptor&)>& fill) {
    removeLeftovers(folder, name);
    for (const bool unnamed : {true, false}) {
        NewFile made(folder, name, mode ? 0600 : 0644, unnamed);
        if (!made.file.isOpen()) return {Written::nothing, made.reason};
        const auto failed = [&](int reason) {
            if (made.named()) removeIfSame(folder, made.temporary, made.status);
            return Outcome{Written::nothing, reason};
        };
        if ((mode && !made.file.setMode(*mode)) || !fill(made.file) || !made.file.sync()) return failed(errno);
        if (!made.named()) {
            int reason = 0;
            made.temporary = namedByInode(name, made.status.st_ino, reason, [&](const std::string& to) {
                if (::linkat(made.file.get(), "", folder, to.c_str(), AT_EMPTY_PATH) == 0) return 0;
                if (errno != ENOENT) return errno;
                // Without the privilege that the above asks for.
                const std::string path = "/proc/self/fd/" + std::to_string(made.file.get());
                return ::linkat(AT_FDCWD, path.c_str(), folder, to.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
            });
            if (reason == ENOENT) continue; // Nor /proc: the file is made again with a name.
            if (!made.named()) return failed(reason);
        }
        if (!made.file.close() || ::renameat(folder, made.temporary.c_str(), folder, name.c_str()) != 0) {
            return failed(errno);
        }
        return {syncFolder(folder, name) ? Written::whole : Written::unsynced, errno};
    }
    return {Written::nothing, ENOENT};
}

/// Takes the lock on a folder, through its file ".lock", which is made for its owner alone if it is not there.
/// The descriptor that holds it, or -1 with the reason: EWOULDBLOCK when another process holds it, and EINVAL when
/// ".lock" is not a plain file.
std::pair<int, int> lockFolder(int folder) {
    // Open for writing, which a network mount asks of a descriptor that takes a lock.
    Descriptor file(folder, ".lock", O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (!file.isOpen()) return {-1, errno};
    if (!file.plainFile()) return {-1, EINVAL};
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) return {-1, errno};
    return {file.release(), 0};
}

/// Makes each folder of the path that is not there, for its owner alone, whatever the umask: the player's saves are
/// nobody else's business.
void makeFolders(const fs::path& path) {
    fs::path made;
    for (const fs::path& part : path) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) == 0) ::chmod(made.c_str(), 0700);
    }
}

bool sameBytes(const Descriptor& one, const Descriptor& other, off_t size) {
    std::array<char, 1 << 16> block{};
    std::array<char, 1 << 16> otherBlock{};
    for (off_t at = 0; at < size;) {
        const auto most = static_cast<std::size_t>(std::min<off_t>(std::ssize(block), size - at));
        const ssize_t count = ::pread(one.get(), block.data(), most, at);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        for (ssize_t got = 0; got < count;) {
            const ssize_t more =
                ::pread(other.get(), otherBlock.data() + got, static_cast<std::size_t>(count - got), at + got);
            if (more < 0 && errno == EINTR) continue;
            if (more <= 0) return false;
            got += more;
        }
        if (std::memcmp(block.data(), otherBlock.data(), static_cast<std::size_t>(count)) != 0) return false;
        at += count;
    }
    return true;
}

} // namespace

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
    if (this != &other) {
        if (isOpen()) ::close(descriptor);
        descriptor = std::exchange(other.descriptor, -1);
    }
    return *this;
}

OpenFolder::~OpenFolder() {
    if (isOpen()) ::close(descriptor);
}

OpenFolder OpenFolder::at(const fs::path& path) {
    const int readable = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable >= 0 || errno != EACCES) return OpenFolder(readable);
    return OpenFolder(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

OpenFolder OpenFolder::made(const fs::path& path) {
    makeFolders(path);
    return at(path);
}

DiskStorage::DiskStorage(const FolderLock& lock) : path(lock.path), mustHold(true) {
    if (lock.folder.isOpen()) opened = OpenFolder(::fcntl(lock.folder.number(), F_DUPFD_CLOEXEC, 0));
    // The same lock, for as long as either is open.
    if (lock.held()) lockFile = ::fcntl(lock.descriptor, F_DUPFD_CLOEXEC, 0);
}

DiskStorage::~DiskStorage() {
    if (lockFile >= 0) ::close(lockFile);
}

int DiskStorage::folder(bool make) {
    if (!opened.isOpen()) {
        opened = make ? OpenFolder::made(path) : OpenFolder::at(path);
        openFailure = errno;
    }
    return opened.number();
}

int DiskStorage::folderToRead(const std::string& name) {
    const int files = folder(false);
    if (files >= 0 || openFailure == ENOENT || openFailure == ENOTDIR) return files;
    throw cannotRead(openFailure, path / name);
}

bool DiskStorage::holdsFolder() {
    if (!mustHold || lockFile >= 0) return true;
    int reason = 0;
    std::tie(lockFile, reason) = lockFolder(opened.number());
    if (lockFile < 0) refusal = reason == EINVAL ? Refusal::inTheWay : refusalOf(reason);
    return lockFile >= 0;
}

Written DiskStorage::refusedFor(int reason) {
    refusal = refusalOf(reason);
    return Written::nothing;
}

Written DiskStorage::noting(Written written, int reason) {
    if (written != Written::whole) refusal = refusalOf(reason);
    return written;
}

std::optional<std::string> DiskStorage::readUpTo(const std::string& name, std::size_t limit) {
    const int files = folderToRead(name);
    if (files < 0 || !isPlainFile(files, name, path / name)) return std::nullopt;
    const OpenedPlainFile opened(files, name, path / name);
    std::string contents;
    if (!opened.file.readUpTo(limit + 1, contents)) throw cannotRead(errno, path / name);
    return contents;
}

bool DiskStorage::exists(const std::string& name) {
    const int files = folderToRead(name);
    return files >= 0 && isPlainFile(files, name, path / name);
}

Written DiskStorage::write(const std::string& name, const std::string& contents) {
    const int files = folder(true);
    if (files < 0) return refusedFor(openFailure); // A folder that cannot be made.
    if (!holdsFolder()) return Written::nothing;
    // A link is followed once, so that what is written and renamed is its target. One that leads nowhere is kept.
    const std::optional<Place> target = followLinks(files, name);
    if (!target) return refusedFor(errno);
    std::optional<mode_t> mode;
    struct stat old = {};
    if (::fstatat(target->folder, target->name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        // Neither a device, nor a pipe, nor a folder is replaced.
        if (!S_ISREG(old.st_mode)) return refusedFor(EISDIR);
        mode = old.st_mode & 07777;
    }
    const auto [written, reason] = replaceFile(target->folder, target->name, mode,
                                               [&](const Descriptor& file) { return file.writeAll(contents, 0); });
    return noting(written, reason);
}

Written DiskStorage::copy(const std::string& from, const std::string& to) {
    const int files = folder(true);
    if (files < 0) return refusedFor(openFailure);
    if (!holdsFolder()) return Written::nothing;
    if (!isPlainFile(files, from, path / from)) return refusedFor(ENOENT);
    const OpenedPlainFile original(files, from, path / from);
    const auto [written, reason] = replaceFile(files, to, original.status.st_mode & 07777, [&](const Descriptor& file) {
        return file.copyFrom(original.file, original.status.st_size);
    });
    return noting(written, reason);
}

bool DiskStorage::same(const std::string& name, const std::string& other) {
    try {
        const int files = folderToRead(name);
        if (files < 0 || !isPlainFile(files, name, path / name) || !isPlainFile(files, other, path / other)) {
            return false;
        }
        const OpenedPlainFile one(files, name, path / name);
        const OpenedPlainFile two(files, other, path / other);
        return one.status.st_size == two.status.st_size && sameBytes(one.file, two.file, one.status.st_size);
    } catch (const std::runtime_error&) {
        return false;
    }
}

FolderLock::FolderLock(const fs::path& where) : path(where), folder(OpenFolder::made(where)) {
    if (!folder.isOpen()) return; // It cannot be made, or reached.
    int reason = 0;
    std::tie(descriptor, reason) = lockFolder(folder.number());
    if (held()) return;
    if (reason == EINVAL) throw std::runtime_error((where / ".lock").string() + " is not a plain file");
    if (reason == EWOULDBLOCK) throw std::runtime_error("the game is already running on " + where.string());
    // Where nothing can be saved, a second copy can do no harm either.
    if (::faccessat(folder.number(), ".", W_OK | X_OK, AT_EACCESS) != 0 || refusalOf(reason) == Refusal::full) return;
    throw std::runtime_error("cannot hold " + where.string() +
                             " against a second copy of the game: " + std::strerror(reason));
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

bool MemoryStorage::same(const std::string& name, const std::string& other) {
    const auto one = files.find(name);
    const auto two = files.find(other);
    return one != files.end() && two != files.end() && one->second == two->second;
}

} // namespace platform
