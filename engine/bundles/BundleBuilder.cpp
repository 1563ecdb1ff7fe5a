/*
 * Collects named assets in memory and packs them into a zip archive that starts with the index
 * entry. Add refuses names that would make a lookup ambiguous, so Build can rely on distinct names
 * when it sorts them. BuildManifestBundle uses the same two steps for a manifest's JSON text.
 */
#include "engine/bundles/BundleBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetBundleManifest.h"
#include "engine/bundles/BundleNames.h"
#include "engine/bundles/Zip.h"

namespace engine::bundles {

namespace {

// The cast to unsigned char is required: std::tolower is undefined for negative values, which
// bytes above 127 have where char is signed.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

Result<void> BundleBuilder::Add(std::string assetName, std::string bytes) {
    const std::string where = "bundle '" + name_ + "': asset '" + assetName + "'";
    if (assetName.empty()) return MakeError("bundle '" + name_ + "': an asset has no name");
    if (assetName.find_first_of("/\\") != std::string::npos)
        return MakeError(where + " has a folder in its name");
    if (assetName.front() == '.') return MakeError(where + " starts with '.'");
    const std::string stem = Lower(AssetStem(assetName));
    for (const auto& [other, data] : assets_) {
        (void)data;
        const std::string otherStem = Lower(AssetStem(other));
        // Lookup accepts a full name or a stem in any case, so both forms are compared with both
        // forms. "Logo.png" and "logo.jpg" differ as files but share the stem "logo", and the
        // second is refused.
        if (Lower(other) == Lower(assetName) || otherStem == stem || Lower(other) == stem ||
            otherStem == Lower(assetName))
            return MakeError(where + " is found by the same name as '" + other + "'");
    }
    assets_.emplace_back(std::move(assetName), std::move(bytes));
    return {};
}

Result<std::vector<std::uint8_t>> BundleBuilder::Build() const {
    if (auto ok = CheckBundleName(name_); !ok) return ok.error();
    std::vector<std::pair<std::string, std::string>> entries;
    entries.reserve(assets_.size() + 1);
    const nlohmann::json index = {{"format", AssetBundle::kFormat}, {"name", name_}};
    entries.emplace_back(AssetBundle::kIndexEntry, index.dump());
    // Sorting a copy leaves the builder unchanged and makes the archive independent of the order
    // of the Add calls. Names are distinct, so the asset bytes never decide the order.
    auto sorted = assets_;
    std::sort(sorted.begin(), sorted.end());
    entries.insert(entries.end(), sorted.begin(), sorted.end());
    auto archive = WriteZip(entries);
    if (!archive) return MakeError("bundle '" + name_ + "': " + archive.error().message);
    return archive;
}

Result<std::vector<std::uint8_t>> BuildManifestBundle(const AssetBundleManifest& manifest) {
    BundleBuilder builder(manifest.platform());
    // The asset has no extension, so its entry name is exactly the kAssetName that Parse expects
    // as "type".
    if (auto ok = builder.Add(AssetBundleManifest::kAssetName, manifest.ToJson()); !ok) return ok.error();
    return builder.Build();
}

}  // namespace engine::bundles
