/*
 * Loads an asset whole through the storage reader, turning an empty result into an exception so
 * that callers need no check.
 */
#include "platform/asset_files.h"

#include "platform/storage.h"

#include <stdexcept>

namespace platform {
namespace {

/// Far beyond any file that the build makes.
constexpr std::size_t largestAsset = 64 << 20;

} // namespace

std::string readAsset(const std::filesystem::path& assets, const std::filesystem::path& file) {
    const std::filesystem::path path = assets / file;
    std::optional<std::string> contents = DiskStorage(assets).read(file.string(), largestAsset);
    if (!contents) throw std::runtime_error("missing asset " + path.string());
    if (contents->size() > largestAsset) throw std::runtime_error(path.string() + " is too large for an asset");
    // Without the move, dereferencing the optional would copy the whole file into the result.
    return std::move(*contents);
}

} // namespace platform
