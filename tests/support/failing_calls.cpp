/*
 * Stands between the program and some file calls of the system, failing them or running a hook as
 * the flags of FailingCalls ask. The linker sends each call to its __wrap_ function, which passes
 * on to the __real_ one whatever it does not fail. A call made to fail sets errno and returns -1,
 * as the system would. The flags are shared by the whole program and stay set until a test clears
 * them.
 */
#include "support/failing_calls.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

// NOLINTBEGIN(bugprone-reserved-identifier): the names are the linker's.
extern "C" {
int __real_fsync(int descriptor);
int __real_close(int descriptor);
int __real_flock(int descriptor, int operation);
int __real_openat(int folder, const char* path, int flags, ...);
int __real_linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags);
int __real_renameat(int fromFolder, const char* from, int toFolder, const char* to);
int __real_renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags);
}

namespace {

// Puts an empty folder under the name, so that the real call that follows finds it taken. Each
// call uses up one of namesTaken, even if the folder cannot be made.
void takeName(int folder, const char* name) {
    if (FailingCalls::namesTaken <= 0) return;
    --FailingCalls::namesTaken;
    ::mkdirat(folder, name, 0700);
}

} // namespace

extern "C" {
int __wrap_fsync(int descriptor) {
    struct stat found = {};
    // The descriptor is looked at first, since a folder and a plain file are both synced through
    // the same call.
    if (FailingCalls::folderSync && ::fstat(descriptor, &found) == 0 && S_ISDIR(found.st_mode)) {
        errno = EIO;
        return -1;
    }
    if (FailingCalls::atFileSync && ::fstat(descriptor, &found) == 0 && S_ISREG(found.st_mode)) {
        FailingCalls::atFileSync();
    }
    return __real_fsync(descriptor);
}

int __wrap_close(int descriptor) {
    // Asked before the close, after which the descriptor tells nothing more. A file open for
    // reading and writing does not count.
    const bool writing = (::fcntl(descriptor, F_GETFL) & O_ACCMODE) == O_WRONLY;
    // The file is really closed even when a failure is reported, so no descriptor leaks, and a
    // real error goes back as it is.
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
    // Shared locks and unlocking pass through a read-only descriptor; only an exclusive lock is
    // refused.
    if (FailingCalls::lockNeedsWriting && (operation & LOCK_EX) != 0 && readOnly) {
        errno = EBADF;
        return -1;
    }
    return __real_flock(descriptor, operation);
}

int __wrap_openat(int folder, const char* path, int flags, ...) {
    mode_t mode = 0;
    // The mode is passed only when a file may be made, and reading an argument that was not passed
    // is undefined. O_TMPFILE shares a bit with O_DIRECTORY, so the whole mask has to match.
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    if ((flags & O_TMPFILE) == O_TMPFILE && (FailingCalls::noUnnamedFiles || FailingCalls::noRoomForNewFiles)) {
        // With both flags set, the full disk is what gets reported.
        errno = FailingCalls::noRoomForNewFiles ? ENOSPC : EOPNOTSUPP;
        return -1;
    }
    struct stat found = {};
    // Only a name that is not there yet needs room. A link counts as there even if it leads
    // nowhere, since it is not followed.
    if ((flags & O_CREAT) != 0 && FailingCalls::noRoomForNewFiles &&
        ::fstatat(folder, path, &found, AT_SYMLINK_NOFOLLOW) != 0) {
        errno = ENOSPC;
        return -1;
    }
    // Without O_EXCL an existing file would simply be opened, so no name is taken then.
    if ((flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL)) takeName(folder, path);
    return __real_openat(folder, path, flags, mode);
}

int __wrap_linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    takeName(toFolder, to);
    return __real_linkat(fromFolder, from, toFolder, to, flags);
}

int __wrap_renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    // The hook runs first, so it also sees renames that are then refused.
    if (FailingCalls::atRename) FailingCalls::atRename();
    if (FailingCalls::unreplaceable.contains(to)) {
        errno = EIO;
        return -1;
    }
    return __real_renameat(fromFolder, from, toFolder, to);
}

int __wrap_renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) {
    // Only a rename that must not replace anything can fail on a taken name.
    if ((flags & RENAME_NOREPLACE) != 0) takeName(toFolder, to);
    return __real_renameat2(fromFolder, from, toFolder, to, flags);
}
}
// NOLINTEND(bugprone-reserved-identifier)
