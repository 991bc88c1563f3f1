#pragma once

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace game {

/// Runs work in a forked copy of the test. The child exits with 0 if its work returns true, and with 2 if it throws.
inline pid_t inChild(const std::function<bool()>& work) {
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("cannot fork");
    if (child == 0) {
        int code = 2;
        try {
            code = work() ? 0 : 1;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "the child stopped: %s\n", error.what());
        }
        ::_exit(code);
    }
    return child;
}

/// Runs work in a forked copy of the test as a player who is not root and owns `folder` and all that it holds, so
/// that the permissions of files count. A test that is not run as root is such a player already.
inline pid_t inChildAsPlayer(const std::filesystem::path& folder, const std::function<bool()>& work) {
    return inChild([&] {
        if (::geteuid() == 0) {
            constexpr uid_t nobody = 65534;
            ::lchown(folder.c_str(), nobody, nobody);
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
                ::lchown(entry.path().c_str(), nobody, nobody);
            }
            if (::setgroups(0, nullptr) != 0 || ::setresgid(nobody, nobody, nobody) != 0 ||
                ::setresuid(nobody, nobody, nobody) != 0) {
                return false;
            }
        }
        return work();
    });
}

/// Waits for a child to end, and says how.
inline int statusOf(pid_t child) {
    int status = -1;
    ::waitpid(child, &status, 0);
    return status;
}

/// From now on no file of this process grows past so many bytes. Only the soft limit moves, so it can be raised
/// again.
inline void limitFilesTo(rlim_t bytes) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = std::min(bytes, limit.rlim_max);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

/// From now on this process may map no more than so many bytes beyond what it maps already.
inline void limitMemoryTo(rlim_t moreBytes) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) throw std::runtime_error("cannot read /proc/self/status");
    unsigned long long kilobytes = 0;
    std::array<char, 256> line{};
    while (std::fgets(line.data(), line.size(), status)) {
        if (std::sscanf(line.data(), "VmSize: %llu kB", &kilobytes) == 1) break;
    }
    std::fclose(status);
    const rlimit limit{kilobytes * 1024 + moreBytes, RLIM_INFINITY};
    ::setrlimit(RLIMIT_AS, &limit);
}

} // namespace game
