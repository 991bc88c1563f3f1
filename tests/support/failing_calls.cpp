#include "support/failing_calls.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

// NOLINTBEGIN(bugprone-reserved-identifier): the names are the linker's.
extern "C" {
int __real_fsync(int descriptor);
int __real_close(int descriptor);
int __real_flock(int descriptor, int operation);

int __wrap_fsync(int descriptor) {
    struct stat found = {};
    if (FailingCalls::folderSync && ::fstat(descriptor, &found) == 0 && S_ISDIR(found.st_mode)) {
        errno = EIO;
        return -1;
    }
    return __real_fsync(descriptor);
}

int __wrap_close(int descriptor) {
    const bool writing = (::fcntl(descriptor, F_GETFL) & O_ACCMODE) == O_WRONLY;
    const int result = __real_close(descriptor);
    if (!FailingCalls::fileClose || !writing || result != 0) return result;
    errno = EIO;
    return -1;
}

int __wrap_flock(int descriptor, int operation) {
    const bool readOnly = (::fcntl(descriptor, F_GETFL) & O_ACCMODE) == O_RDONLY;
    if (FailingCalls::lockRefused) {
        errno = ENOLCK;
        return -1;
    }
    if (FailingCalls::lockNeedsWriting && (operation & LOCK_EX) != 0 && readOnly) {
        errno = EBADF;
        return -1;
    }
    return __real_flock(descriptor, operation);
}
}
// NOLINTEND(bugprone-reserved-identifier)
