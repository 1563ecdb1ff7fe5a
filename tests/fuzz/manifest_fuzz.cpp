// libFuzzer target for the bundle manifest: any text ends in a manifest or an error; a manifest
// written back reads back the same.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/bundles/AssetBundleManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto manifest = engine::bundles::AssetBundleManifest::Parse(text, "fuzz");
    if (!manifest) return 0;
    auto again = engine::bundles::AssetBundleManifest::Parse(manifest->ToJson(), "fuzz");
    if (!again || again->ToJson() != manifest->ToJson()) __builtin_trap();
    return 0;
}
