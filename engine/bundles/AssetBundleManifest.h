#pragma once
// The manifest of one version and platform: every bundle's name, content hash and direct
// dependencies (variants follow from the names, "logos.hd"). It is the asset
// "AssetBundleManifest" of the manifest bundle, which is named after the platform. A JSON text:
//
//   {"type": "AssetBundleManifest", "format": 1, "version": "0.1.0", "platform": "Linux",
//    "bundles": [{"name": "localization/main", "hash": "<64 hex digits>", "dependencies": []}, ...]}

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine::bundles {

struct BundleInfo {
    std::string name;
    std::string hash;                       ///< ContentHash of the bundle's bytes
    std::vector<std::string> dependencies;  ///< direct ones, by name
};

class AssetBundleManifest {
public:
    static constexpr const char* kAssetName = "AssetBundleManifest";
    static constexpr int kFormat = 1;

    AssetBundleManifest() = default;
    AssetBundleManifest(std::string version, std::string platform)
        : version_(std::move(version)), platform_(std::move(platform)) {}

    /// Reads a manifest; `file` names it in errors. Every name, hash and dependency is checked:
    /// a text that is not a manifest, a bad name, a duplicate, a malformed hash or a dependency
    /// on a bundle the manifest lacks is an error.
    static Result<AssetBundleManifest> Parse(std::string_view text, const std::string& file);
    std::string ToJson() const;

    /// Adds a bundle (the packer); the same checks as Parse, a dependency may come later.
    Result<void> Add(BundleInfo info);

    const std::string& version() const { return version_; }
    const std::string& platform() const { return platform_; }

    /// Every bundle name, in manifest order.
    std::vector<std::string> GetAllAssetBundles() const;
    /// The names that have a variant ("logos.hd"), in manifest order.
    std::vector<std::string> GetAllAssetBundlesWithVariant() const;
    /// nullopt for a bundle the manifest does not list.
    std::optional<std::string> GetAssetBundleHash(std::string_view name) const;
    std::vector<std::string> GetDirectDependencies(std::string_view name) const;
    /// Direct and indirect dependencies, each once, nearest first; never the bundle itself.
    std::vector<std::string> GetAllDependencies(std::string_view name) const;

    const std::vector<BundleInfo>& bundles() const { return bundles_; }

private:
    const BundleInfo* Find(std::string_view name) const;
    Result<void> CheckDependencies() const;

    std::string version_;
    std::string platform_;
    std::vector<BundleInfo> bundles_;
};

}  // namespace engine::bundles
