/*
 * Hands each table to the static registry that owns it, stopping at the first refusal and putting
 * the table's name in front of the error.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Layers.h"
#include "engine/render/Screen.h"

namespace engine {

Result<void> RenderSettings::Apply() const {
    if (!sortingLayers.empty())
        if (auto r = SortingLayer::SetLayerNames(sortingLayers); !r) return MakeError("sortingLayers: " + r.error().message);
    for (const LayerNameDef& l : layers)
        if (auto r = LayerMask::SetLayerName(l.index, l.name); !r) return MakeError("layers: " + r.error().message);
    // SetNames refuses an empty list, so an omitted table must be skipped here.
    if (!qualityLevels.empty())
        if (auto r = QualitySettings::SetNames(qualityLevels); !r) return MakeError("qualityLevels: " + r.error().message);
    return {};
}

}  // namespace engine
