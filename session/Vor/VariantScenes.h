#pragma once
// Which scenes of the "scenarios" bundle make up a scenario variant: the scene named as the
// variant ("Greyhallow_v1") and its companions named as the variant, a dot and more
// ("Greyhallow_v1.Cellar"). A longer variant name that merely starts with it ("Greyhallow_v10")
// is another variant.

#include <string_view>

/// Whether the scene at `scenePath` (a bundle's scene path) belongs to `variantName`; never for
/// an empty variant name.
bool IsVariantScene(std::string_view scenePath, std::string_view variantName);
