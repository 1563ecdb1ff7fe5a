/*
 * Keeps bundle files on disk under their name and content hash. Reading, storing and the cached
 * test get their path from PathOf, which checks both parts before they become a path. Store and
 * Read each compare the bytes with the hash, so damage that happens on disk after storing is
 * noticed on reading. There is no state in memory: every answer comes from the file system.
 */
#include "engine/bundles/BundleCache.h"

#include <algorithm>
#include <system_error>

#include "engine/bundles/BundleNames.h"
#include "engine/bundles/ContentHash.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"

namespace engine::bundles {

namespace {

// Checked names hold no "@", so folding "/" into it keeps names apart ("a/b" and "a@b" cannot
// both exist) and keeps every bundle one folder deep.
std::string FolderOf(std::string_view name) {
    std::string folder(name);
    std::replace(folder.begin(), folder.end(), '/', '@');
    return folder;
}

}  // namespace

std::filesystem::path BundleCache::Root() {
    return Application::persistentDataPath() / "AssetBundleCache";
}

// Only builds the path and does not touch the disk. "localization/main" becomes the folder
// "localization@main" under Root, with the hash as the file name.
Result<std::filesystem::path> BundleCache::PathOf(std::string_view name, std::string_view hash) {
    if (auto ok = CheckBundleName(name); !ok) return ok.error();
    if (!IsContentHash(hash)) return MakeError("'" + std::string(hash) + "' is not a content hash");
    return Root() / FolderOf(name) / std::string(hash);
}

// A bad name or hash counts as not cached, and so does a file system error, which goes into `ec`
// instead of being thrown.
bool BundleCache::IsVersionCached(std::string_view name, std::string_view hash) {
    auto path = PathOf(name, hash);
    std::error_code ec;
    return path && std::filesystem::is_regular_file(path.value(), ec);
}

Result<std::vector<std::uint8_t>> BundleCache::Read(std::string_view name, std::string_view hash) {
    auto path = PathOf(name, hash);
    if (!path) return path.error();
    auto bytes = files::ReadBytes(path.value());
    if (!bytes)
        return MakeError("cached bundle '" + std::string(name) +
                         "' cannot be read: " + bytes.error().message);
    // A mismatch is reported but the file stays where it is, so IsVersionCached still answers true
    // for it.
    if (ContentHash(bytes.value()) != hash)
        return MakeError("cached bundle '" + std::string(name) + "' is damaged (its hash is not " +
                         std::string(hash) + ")");
    return bytes;
}

Result<void> BundleCache::Store(std::string_view name, std::string_view hash,
                                const std::vector<std::uint8_t>& bytes) {
    auto path = PathOf(name, hash);
    if (!path) return path.error();
    // Checked before anything is written, so bytes that do not match leave an existing copy
    // untouched.
    if (ContentHash(bytes) != hash)
        return MakeError("bundle '" + std::string(name) +
                         "' was not cached: its bytes do not have the hash " + std::string(hash));
    auto written = files::WriteFileAtomic(
        path.value(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!written)
        return MakeError("bundle '" + std::string(name) + "' was not cached: " + written.error().message);
    return {};
}

std::vector<std::string> BundleCache::CachedVersions(std::string_view name) {
    std::vector<std::string> out;
    if (!CheckBundleName(name)) return out;
    std::error_code ec;
    // If the folder does not exist, the iterator starts at its end and the result is empty. Files
    // not named like a content hash are passed over.
    for (const auto& entry : std::filesystem::directory_iterator(Root() / FolderOf(name), ec))
        if (entry.is_regular_file(ec) && IsContentHash(entry.path().filename().string()))
            out.push_back(entry.path().filename().string());
    // Directory order is unspecified, so sorting gives a stable result.
    std::sort(out.begin(), out.end());
    return out;
}

Result<void> BundleCache::ClearCache() {
    std::error_code ec;
    // Removing a folder that does not exist is no error, so clearing an empty cache succeeds.
    std::filesystem::remove_all(Root(), ec);
    if (ec) return MakeError("the bundle cache could not be cleared: " + ec.message());
    return {};
}

}  // namespace engine::bundles
