#pragma once
// Packs a content folder into the bundles and the manifest of one version and platform, laid out
// as the bundle server serves them (tools/vor-bundle runs this):
//
//   content/scenarios/Ghoul_v1.scene.json          ->  out/<version>/<platform>/scenarios
//   content/localization/main/Localization_en.csv  ->  out/<version>/<platform>/localization/main
//                                                      out/<version>/<platform>/<platform>   (the manifest
//                                                      bundle)
//
// Every folder that holds files is one bundle, named by its path under the content folder; its
// files (not its sub-folders, which are bundles of their own) are the assets. Names starting with
// "." are skipped. An optional "bundle.json" in a bundle's folder lists the bundle's dependencies:
// {"dependencies": ["localization/main"]}.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/bundles/AssetBundleManifest.h"
#include "engine/core/Result.h"

namespace engine::bundles {

struct PackOptions {
    std::filesystem::path contentDir;
    std::filesystem::path outDir;  ///< the server's base folder (the one ending in "AssetBundles")
    std::string version;           ///< the version folder, e.g. "0.1.0"
    std::string platform = "Linux";
};

struct PackedBundle {
    std::string name;
    std::filesystem::path file;
    std::uint64_t size = 0;
    std::size_t assets = 0;
};

struct PackResult {
    AssetBundleManifest manifest;
    std::vector<PackedBundle> bundles;  ///< in manifest order (sorted by name), the manifest bundle last
};

/// Builds and writes everything, or nothing: all bundles are built and checked before the first
/// file is written. The error names the folder or file at fault (missing content folder, bad
/// bundle name, unreadable file, clashing names, a dependency on a bundle that does not exist).
Result<PackResult> PackContent(const PackOptions& options);

/// The version part of a "_version" text ("0.1.0#1" -> "0.1.0", trimmed).
Result<std::string> VersionFromText(std::string_view text);

}  // namespace engine::bundles
