#pragma once

#include <functional>
#include <set>
#include <string>

/// Makes calls of the system fail, as a disk that is going bad would, for as long as a flag is set.
/// The test program is linked so that these stand in front of the real calls.
struct FailingCalls {
    static inline bool folderSync = false; ///< fsync() of a folder.
    static inline bool fileClose = false;  ///< close() of a file open for writing.
    /// flock() takes an exclusive lock only through a descriptor open for writing, as on a network mount.
    static inline bool lockNeedsWriting = false;
    static inline bool lockRefused = false; ///< flock() fails, as where the system has no locks to give.
    /// openat() makes no unnamed file, as on a file system that has none.
    static inline bool noUnnamedFiles = false;
    /// openat() makes no new file, named or not, as on a disk without a free block or inode. A file that is there
    /// opens as before.
    static inline bool noRoomForNewFiles = false;
    /// So many of the next names that a new file is about to be made, linked or renamed under, without replacing
    /// what has the name, are taken by an empty folder first, as if someone else had put it there.
    static inline int namesTaken = 0;
    /// No file of these names in any folder can be replaced: the rename that would put the new one in place fails.
    static inline std::set<std::string> unreplaceable;
    static inline std::function<void()> atFileSync; ///< Runs as a plain file is about to be synced.
    static inline std::function<void()> atRename;   ///< Runs as a file is about to be renamed.
};
