#pragma once
// The two named tables of the renderer and the physics: object layers (32 slots; a game object's
// `layer` indexes it, cameras cull and ray casts filter by masks of them) and sorting layers
// (the draw order of renderers, addressed by id and by name).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

/// Object (physics) layers. Slots 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water"
/// and 5 "UI" are named from the start; the game names the others.
class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
    /// Every layer except "Ignore Raycast": the mask of a ray cast that names none.
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);

    /// The slot of a name; -1 when no slot has it.
    static int NameToLayer(std::string_view name);
    /// The name of a slot; empty for an unnamed slot or one out of range.
    static std::string LayerToName(int layer);
    /// The mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static std::uint32_t GetMask(const std::vector<std::string>& names);
    /// Names a slot (an empty name frees it). Slots outside 0..31 are refused.
    static Result<void> SetLayerName(int layer, std::string name);
    /// Back to the built-in names (tests).
    static void ResetNames();
};

struct SortingLayerInfo {
    std::string name;
    int id = 0;  ///< stable across reorderings; "Default" is 0
};

/// Sorting layers in draw order (earlier layers are drawn first, i.e. behind). "Default" (id 0)
/// is always there.
class SortingLayer {
public:
    /// Replaces the table. Names and ids must be unique; "Default" is added first when missing.
    static Result<void> SetLayers(std::vector<SortingLayerInfo> layers);
    /// The table from names in draw order; ids are given in order, "Default" keeps 0.
    static Result<void> SetLayerNames(const std::vector<std::string>& names);
    static const std::vector<SortingLayerInfo>& layers();

    /// The id of a name; 0 ("Default") when unknown.
    static int NameToID(std::string_view name);
    /// The name of an id; empty when unknown.
    static std::string IDToName(int id);
    static bool IsValid(int id);
    /// The draw-order value of a layer (its index in the table); 0 when unknown.
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(std::string_view name);
    /// Back to "Default" alone (tests).
    static void Reset();
};

}  // namespace engine
