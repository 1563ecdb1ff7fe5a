#pragma once
// File helpers. Files written whole go through WriteFileAtomic, so a crash or a full disk leaves
// the old file or the new one, never a torn one.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine::files {

Result<std::string> ReadText(const std::filesystem::path& path);
Result<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path);

struct WriteOptions {
    bool ownerOnly = false;  ///< permissions 0600 (preferences, tokens)
};

/// Writes to a temporary file in the same folder, flushes it to disk and renames it into place.
/// Creates the folder when missing. On failure the previous file is untouched.
Result<void> WriteFileAtomic(const std::filesystem::path& path, std::string_view data, WriteOptions options = {});

/// Copies `from` to `to` unless `to` exists; gives false when it existed (nothing is written).
Result<bool> CopyFileNoOverwrite(const std::filesystem::path& from, const std::filesystem::path& to);

/// Copies the files of `from` into `to` (created when missing); sub-folders too when `recursive`.
/// Existing files are replaced only with `overwrite`. Nothing happens when `from` does not exist.
Result<void> CopyDirectory(const std::filesystem::path& from, const std::filesystem::path& to, bool recursive,
                           bool overwrite);

/// The files (not folders) directly in `dir` whose names match `pattern` (a shell glob), sorted.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& dir, std::string_view pattern = "*");

/// Shell glob matching ('*', '?', '[...]'), as fnmatch does it.
bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace engine::files
