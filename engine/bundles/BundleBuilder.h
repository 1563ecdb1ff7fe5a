#pragma once
// Makes bundle archives (the packer, tests). The same assets always give the same bytes, so a
// rebuilt bundle keeps its content hash and its cached copies.
//
//   BundleBuilder b("localization/main");
//   b.Add("Localization_en.csv", csv);
//   auto bytes = b.Build();   // Result<std::vector<std::uint8_t>>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Result.h"

namespace engine::bundles {

class BundleBuilder {
public:
    /// The bundle's name is checked by Build.
    explicit BundleBuilder(std::string name) : name_(std::move(name)) {}

    /// Adds an asset. Refused: an empty name, one with "/" or "\", a name starting with "."
    /// (the index entry and hidden files), and a second asset found by the same name (the same
    /// file name or stem, in any case: "Logo.png" and "logo.jpg" would shadow each other).
    Result<void> Add(std::string assetName, std::string bytes);

    /// The archive: the index entry, then the assets sorted by name.
    Result<std::vector<std::uint8_t>> Build() const;

    const std::string& name() const { return name_; }
    std::size_t assetCount() const { return assets_.size(); }

private:
    std::string name_;
    std::vector<std::pair<std::string, std::string>> assets_;
};

/// The manifest bundle of a manifest: named after its platform, holding "AssetBundleManifest".
class AssetBundleManifest;
Result<std::vector<std::uint8_t>> BuildManifestBundle(const AssetBundleManifest& manifest);

}  // namespace engine::bundles
