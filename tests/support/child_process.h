#pragma once

#include "drive/session.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <sched.h>
#include <stdexcept>
#include <sys/mount.h>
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

/// Hides the assets of the build and the sources from this process alone, except where they hold `kept`, as a home
/// that only its owner may enter hides them from every other user. Where the process cannot have mounts of its own,
/// nothing is hidden; nor is anything outside it ever touched.
inline void hideTheCheckoutExcept(const std::filesystem::path& kept) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
    const auto holds = [](const std::filesystem::path& outer, const std::filesystem::path& inner) {
        const auto [end, _] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
        return end == outer.end();
    };
    // The assets first, since they may lie among the sources.
    for (const std::filesystem::path& folder : {assetFolder(), std::filesystem::path(COMETIDE_SOURCE_FOLDER)}) {
        if (holds(folder, kept)) continue;
        ::mount("hidden", folder.c_str(), "tmpfs", MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC, "mode=0700,size=4k");
    }
}

/// Runs work in a forked copy of the test as a player who is not root and owns `folder` and all that it holds, so
/// that the permissions of files count. A test that is not run as root is such a player already. The player may not
/// enter the checkout, as when it lies in root's home: what a game reads from the assets is read before the fork.
inline pid_t inChildAsPlayer(const std::filesystem::path& folder, const std::function<bool()>& work) {
    assetSettings();
    return inChild([&] {
        if (::geteuid() == 0) {
            hideTheCheckoutExcept(folder);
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
