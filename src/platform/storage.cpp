#include "platform/storage.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {

class Descriptor {
public:
    Descriptor(const std::filesystem::path& path, int flags) : number(::open(path.c_str(), flags | O_CLOEXEC, 0644)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (isOpen()) ::close(number);
    }

    bool isOpen() const { return number >= 0; }
    bool sync() const { return isOpen() && ::fsync(number) == 0; }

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

} // namespace

std::optional<std::string> Storage::tryRead(const std::string& name) {
    try {
        return read(name);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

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
    std::error_code ignored; // A folder that cannot be made shows as a file that cannot be opened.
    std::filesystem::create_directories(folder, ignored);

    const std::filesystem::path temporary = folder / (name + ".tmp");
    const Descriptor file(temporary, O_WRONLY | O_CREAT | O_TRUNC);
    if (!file.isOpen()) return false;
    if (!file.writeAll(contents) || !file.sync() || ::rename(temporary.c_str(), (folder / name).c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Makes the rename last through a power cut, on the file systems that can promise it.
    Descriptor(folder, O_RDONLY | O_DIRECTORY).sync();
    return true;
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

bool SavedFile::store(const std::string& contents) {
    if (stored == contents) return true;
    if (!storage.write(name, contents)) return false;
    stored = contents;
    return true;
}

} // namespace platform
