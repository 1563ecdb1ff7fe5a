#pragma once
// The project's render tables as a data asset, "RenderSettings.json" in the resources:
//   { "type": "RenderSettings",
//     "sortingLayers": ["Background", "Default", "Board", "Pieces"],   // draw order, back first
//     "layers": [{"index": 9, "name": "Nodes"}],                        // object layer names
//     "qualityLevels": ["Low", "Medium", "High"] }
// Every member is optional; what is left out keeps its built-in value.

#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Result.h"

namespace engine {

struct LayerNameDef {
    int index = 0;
    std::string name;
    template <class B>
    static void Describe(B& t) {
        t.Field("index", &LayerNameDef::index).Field("name", &LayerNameDef::name);
    }
};

class RenderSettings : public assets::DataAsset {
public:
    std::vector<std::string> sortingLayers;
    std::vector<LayerNameDef> layers;
    std::vector<std::string> qualityLevels;

    /// Installs the tables; the first that is refused is the error (the ones before it stay).
    Result<void> Apply() const;

    static void Describe(assets::TypeBuilder<RenderSettings>& t) {
        t.Field("sortingLayers", &RenderSettings::sortingLayers)
            .Field("layers", &RenderSettings::layers)
            .Field("qualityLevels", &RenderSettings::qualityLevels);
    }
};

}  // namespace engine
