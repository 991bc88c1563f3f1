#pragma once

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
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

} // namespace game
