/*
 * Reduces a scene path to its name, then compares that name with the variant's as a prefix.
 */
#include "session/Vor/VariantScenes.h"

#include <string>

#include "engine/bundles/AssetBundle.h"

bool IsVariantScene(std::string_view scenePath, std::string_view variantName) {
    if (variantName.empty()) return false;
    const std::string name = engine::bundles::SceneNameOfPath(scenePath);
    if (!name.starts_with(variantName)) return false;
    // The size test comes first, so the index stays in range; "Greyhallow_v10" has '0' there and
    // fails for "Greyhallow_v1".
    return name.size() == variantName.size() || name[variantName.size()] == '.';
}
