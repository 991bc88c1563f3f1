#include "platform/storage.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

class Descriptor {
public:
    Descriptor(const std::filesystem::path& path, int flags, mode_t mode = 0644)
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

    bool readAll(std::string& contents) const {
        std::array<char, 8192> block{};
        for (;;) {
            const ssize_t count = ::read(number, block.data(), block.size());
            if (count == 0) return true;
            if (count > 0) contents.append(block.data(), static_cast<std::size_t>(count));
            else if (errno != EINTR) return false;
        }
    }

    bool writeAll(std::string_view contents) const {
        while (!contents.empty()) {
            const ssize_t count = ::write(number, contents.data(), contents.size());
            if (count >= 0) contents.remove_prefix(static_cast<std::size_t>(count));
            else if (errno != EINTR) return false;
        }
        return true;
    }

private:
    int number;
};

/// Makes a rename in the folder last through a power cut, on the file systems that can promise it.
bool syncFolder(const std::filesystem::path& path) {
    Descriptor folder(path, O_RDONLY | O_DIRECTORY);
    return folder.isOpen() && (folder.sync() || errno == EINVAL) && folder.close();
}

} // namespace

std::optional<std::string> DiskStorage::read(const std::string& name) {
    const std::filesystem::path path = folder / name;
    const Descriptor file(path, O_RDONLY);
    std::string contents;
    if (file.isOpen() && file.readAll(contents)) return contents;

    // A link whose target is missing is a file that is there but out of reach, perhaps on a disk not mounted.
    const int reason = errno;
    std::error_code ignored;
    if ((reason == ENOENT || reason == ENOTDIR) && !std::filesystem::is_symlink(path, ignored)) return std::nullopt;
    throw std::system_error(reason, std::generic_category(), "cannot read " + path.string());
}

bool DiskStorage::write(const std::string& name, const std::string& contents) {
    namespace fs = std::filesystem;
    std::error_code error; // A folder that cannot be made shows as a file that cannot be opened.
    fs::create_directories(folder, error);

    // A link is resolved once, so that what is written and renamed is its target. One that leads nowhere is kept.
    fs::path target = folder / name;
    struct stat old = {};
    if (::lstat(target.c_str(), &old) == 0 && S_ISLNK(old.st_mode)) {
        target = fs::canonical(target, error);
        if (error) return false;
    }
    const bool replacing = ::stat(target.c_str(), &old) == 0;

    const fs::path temporary = target.string() + ".tmp";
    Descriptor file(temporary, O_WRONLY | O_CREAT | O_TRUNC, replacing ? 0600 : 0644);
    if (!file.isOpen()) return false;
    if ((replacing && !file.setMode(old.st_mode & 07777)) || !file.writeAll(contents) || !file.sync() ||
        !file.close() || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return syncFolder(target.parent_path());
}

std::optional<std::string> MemoryStorage::read(const std::string& name) {
    const auto found = files.find(name);
    return found == files.end() ? std::nullopt : std::optional(found->second);
}

bool MemoryStorage::write(const std::string& name, const std::string& contents) {
    if (full) return false;
    files[name] = contents;
    ++writes;
    return true;
}

SavedFile::SavedFile(Storage& storage, std::string name)
    : storage(storage), name(std::move(name)), stored(storage.read(this->name)) {}

bool SavedFile::store(const std::string& contents) {
    if (stored == contents) return true;
    if (copyDue && !writeCopy()) return false;
    copyDue = false;
    if (!storage.write(name, contents)) return false;
    stored = contents;
    return true;
}

void SavedFile::setAside() {
    if (!copied && !copyDue) copyDue = stored && !stored->empty() && !writeCopy();
}

bool SavedFile::writeCopy() {
    constexpr int mostCopies = 1000;
    for (int number = 1; number <= mostCopies; ++number) {
        const std::string copy = name + ".bak" + (number > 1 ? std::to_string(number) : "");
        try {
            if (storage.read(copy)) continue;
        } catch (const std::runtime_error&) {
            continue; // Unreadable, but somebody's copy all the same.
        }
        if (!storage.write(copy, stored.value_or(""))) return false;
        storage.damagedCopies.push_back(copy);
        return copied = true;
    }
    return false;
}

} // namespace platform
