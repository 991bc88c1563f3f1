#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// A place for the game's own files.
class Storage {
public:
    virtual ~Storage() = default;

    /// Empty when there is no such file. Throws std::runtime_error when there is one but it cannot be read.
    virtual std::optional<std::string> read(const std::string& name) = 0;
    /// All or nothing: after a failure, or a crash, the old contents are still whole.
    [[nodiscard]] virtual bool write(const std::string& name, const std::string& contents) = 0;

    /// The copies of damaged files made since the player was last told, by their names.
    std::vector<std::string> damagedCopies;
};

/// A link in the folder is followed: its target is replaced and keeps its permissions, and the link stays.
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
    /// Throws std::runtime_error, as Storage::read() does, when the file is there but cannot be read.
    SavedFile(Storage& storage, std::string name);

    /// What the file holds, as of the last read or successful write.
    const std::optional<std::string>& contents() const { return stored; }
    [[nodiscard]] bool store(const std::string& contents);

    /// The file as it was found is damaged. It is copied, once, to the first free name of "NAME.bak", "NAME.bak2"
    /// and so on: at once, or else before anything replaces it.
    void setAside();

private:
    bool writeCopy();

    Storage& storage;
    std::string name;
    std::optional<std::string> stored;
    bool copyDue = false;
    bool copied = false;
};

} // namespace platform
