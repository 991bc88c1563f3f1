#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace platform {

/// A place for the game's own files.
class Storage {
public:
    virtual ~Storage() = default;

    /// Empty when there is no such file. Throws std::runtime_error when there is one but it cannot be read.
    virtual std::optional<std::string> read(const std::string& name) = 0;
    /// All or nothing: after a failure, or a crash, the old contents are still whole.
    [[nodiscard]] virtual bool write(const std::string& name, const std::string& contents) = 0;

    /// For a file that the game can do without: one that cannot be read counts as absent.
    std::optional<std::string> tryRead(const std::string& name);
};

class DiskStorage final : public Storage {
public:
    explicit DiskStorage(std::filesystem::path folder) : folder(std::move(folder)) {}

    std::optional<std::string> read(const std::string& name) override;
    bool write(const std::string& name, const std::string& contents) override;

private:
    std::filesystem::path folder;
};

/// Files that last as long as the object, for tests and benchmarks.
class MemoryStorage final : public Storage {
public:
    std::optional<std::string> read(const std::string& name) override;
    bool write(const std::string& name, const std::string& contents) override;

    std::map<std::string, std::string> files;
    bool full = false; ///< Refuses every write.
    int writes = 0;
};

/// One file, written only when its contents change.
class SavedFile {
public:
    SavedFile(Storage& storage, std::string name, std::optional<std::string> contents)
        : storage(storage), name(std::move(name)), stored(std::move(contents)) {}

    /// What the file holds, as of the last read or successful write.
    const std::optional<std::string>& contents() const { return stored; }
    [[nodiscard]] bool store(const std::string& contents);

private:
    Storage& storage;
    std::string name;
    std::optional<std::string> stored;
};

} // namespace platform
