#pragma once
// The platform name of the bundle server's layout: the folder of a version's bundles and the
// name of its manifest bundle.

#include <string>

#include "engine/bundles/BundleNames.h"

namespace AssetBundles {

class Utility {
public:
    static constexpr const char* AssetBundlesOutputPath = "AssetBundles";
    /// The running platform's folder: "Linux" here ("Android" on the phones).
    static const std::string& GetPlatformName() { return engine::bundles::PlatformName(); }
};

}  // namespace AssetBundles
