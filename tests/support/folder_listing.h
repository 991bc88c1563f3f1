#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <tuple>

namespace game {

/// Each name in a folder, with what would change if the file were touched in any way: its kind, size, time of change
/// and inode.
inline std::map<std::string, std::tuple<mode_t, off_t, long long, ino_t>> listing(const std::filesystem::path& folder) {
    std::map<std::string, std::tuple<mode_t, off_t, long long, ino_t>> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        struct stat status = {};
        ::lstat(entry.path().c_str(), &status);
        const long long changed = status.st_ctim.tv_sec * 1'000'000'000LL + status.st_ctim.tv_nsec;
        found[entry.path().filename()] = {status.st_mode, status.st_size, changed, status.st_ino};
    }
    return found;
}

} // namespace game
