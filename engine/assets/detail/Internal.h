#pragma once
// Machinery shared by the assets module's files; not for use outside engine/assets.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/Result.h"

namespace engine::assets::detail {

// --- built-in loaders, added to the loader table on its first use ---
void RegisterTextLoader();
void RegisterDataAssetLoader();
void RegisterTreeFileLoaders();

// --- the cache ---
/// Takes a cached asset out of the cache and frees it (its last user released it).
void ForgetCached(const std::shared_ptr<AssetEntry>& entry);

// --- paths ---
/// Empty when `path` is a usable resource path; otherwise why not.
std::string CheckResourcePath(std::string_view path);
/// The file `path` names under `root`: the path itself, then with each extension (a path that ends
/// in the first part of a two-part extension, "X.template", takes the rest, "X.template.json"); with no
/// extensions, any file whose name without its last extension is the path's last part.
/// Gives the file relative to `root`, or nothing.
std::filesystem::path FindResourceFile(const std::filesystem::path& root, std::string_view path,
                                       const std::vector<std::string>& extensions);
/// The asset name of a file: its name without folder and without `suffix` (else its last extension).
std::string AssetNameOf(std::string_view file, std::string_view suffix = {});

// --- JSON ---
/// Parses text with comments; the error names `file` and the place.
Result<Json> ParseJson(std::string_view text, const std::string& file);
void LogErrors(const std::vector<LoadError>& errors);

// --- files ---
/// A file's bytes, read in one go.
Result<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path);

}  // namespace engine::assets::detail
