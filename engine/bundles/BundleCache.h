#pragma once
// The bundle cache in the data folder: one file a (bundle name, content hash) pair,
//   <data folder>/AssetBundleCache/<name with "/" as "@">/<hash>
// A copy is only ever stored after its bytes matched the manifest's hash, and written whole
// (temporary file, then rename), so the cache never holds a torn or unverified bundle. Older
// hashes of a name stay until the cache is cleared. Main thread only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine::bundles {

class BundleCache {
public:
    /// The cache folder under the current data folder.
    static std::filesystem::path Root();

    /// Whether a copy of (name, hash) is stored. Cheap: the file is not read.
    static bool IsVersionCached(std::string_view name, std::string_view hash);
    /// The stored copy, checked against its hash again (a damaged copy is an error).
    static Result<std::vector<std::uint8_t>> Read(std::string_view name, std::string_view hash);
    /// Stores `bytes` as (name, hash); refuses bytes that do not have that hash.
    static Result<void> Store(std::string_view name, std::string_view hash,
                              const std::vector<std::uint8_t>& bytes);
    /// The hashes stored for a name, sorted.
    static std::vector<std::string> CachedVersions(std::string_view name);
    /// Removes every cached bundle.
    static Result<void> ClearCache();

    /// The file of (name, hash), after checking both.
    static Result<std::filesystem::path> PathOf(std::string_view name, std::string_view hash);
};

}  // namespace engine::bundles
