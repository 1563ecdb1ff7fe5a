// libFuzzer target for bundles held in memory (zip archives): opening and reading every entry
// ends in bytes or an error, within the bundle limits.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/bundles/AssetBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto bundle = engine::bundles::AssetBundle::LoadFromMemory(std::vector<std::uint8_t>(data, data + size));
    if (!bundle) return 0;
    for (const std::string& name : bundle.value()->GetAllAssetNames()) {
        auto bytes = bundle.value()->LoadBytes(name);
        if (bytes && bytes->size() > engine::bundles::AssetBundle::kMaxAssetBytes) __builtin_trap();
    }
    bundle.value()->Unload();
    return 0;
}
