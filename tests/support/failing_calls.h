#pragma once

/// Makes calls of the system fail, as a disk that is going bad would, for as long as a flag is set.
/// The test program is linked so that these stand in front of the real calls.
struct FailingCalls {
    static inline bool folderSync = false; ///< fsync() of a folder.
    static inline bool fileClose = false;  ///< close() of a file open for writing.
    /// flock() takes an exclusive lock only through a descriptor open for writing, as on a network mount.
    static inline bool lockNeedsWriting = false;
    static inline bool lockRefused = false; ///< flock() fails, as where the system has no locks to give.
};
