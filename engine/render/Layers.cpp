/*
 * Keeps two process-wide tables, each built at its first use. In the layer names the index is the
 * layer number; in the sorting table the position is the draw order and the id a separate key. New
 * sorting tables pass through SetLayers, and the lookups rely on its checks: names and ids are
 * unique, no name is empty, and "Default" is present with id 0.
 */
#include "engine/render/Layers.h"

#include <array>
#include <unordered_set>

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount> BuiltInLayerNames() {
    std::array<std::string, LayerMask::kLayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, LayerMask::kLayerCount>& LayerNames() {
    static auto names = BuiltInLayerNames();
    return names;
}

std::vector<SortingLayerInfo>& SortingTable() {
    static std::vector<SortingLayerInfo> table{{"Default", 0}};
    return table;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match the first
    // of them, slot 3 at the start.
    if (name.empty()) return -1;
    const auto& names = LayerNames();
    // SetLayerName accepts a name already in use; the lowest slot with it is then found.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return LayerNames()[layer];
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // "Default" in slot 0 and "Water" in slot 4 give 1 + 16 = 17.
    for (auto n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return mask;
}

std::uint32_t LayerMask::GetMask(const std::vector<std::string>& names) {
    std::uint32_t mask = 0;
    for (const auto& n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return mask;
}

Result<void> LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount)
        return MakeError("layer " + std::to_string(layer) + " is outside 0..31");
    LayerNames()[layer] = std::move(name);
    return {};
}

void LayerMask::ResetNames() { LayerNames() = BuiltInLayerNames(); }

Result<void> SortingLayer::SetLayers(std::vector<SortingLayerInfo> layers) {
    std::unordered_set<std::string> names;
    std::unordered_set<int> ids;
    bool hasDefault = false;
    // The whole list is checked before the table is touched, so a refused list leaves the old
    // table in place.
    for (const auto& l : layers) {
        if (l.name.empty()) return MakeError("a sorting layer has no name");
        if (!names.insert(l.name).second) return MakeError("sorting layer \"" + l.name + "\" is listed twice");
        if (!ids.insert(l.id).second) return MakeError("sorting layer id " + std::to_string(l.id) + " is used twice");
        if (l.name == "Default") {
            if (l.id != 0) return MakeError("sorting layer \"Default\" must have id 0");
            hasDefault = true;
        } else if (l.id == 0) {
            return MakeError("sorting layer \"" + l.name + "\" takes id 0, which belongs to \"Default\"");
        }
    }
    if (!hasDefault) layers.insert(layers.begin(), SortingLayerInfo{"Default", 0});
    SortingTable() = std::move(layers);
    return {};
}

Result<void> SortingLayer::SetLayerNames(const std::vector<std::string>& names) {
    std::vector<SortingLayerInfo> layers;
    int next = 1;
    // "Back", "Default", "Front" get the ids 1, 0, 2. Ids follow the position, so adding a name in
    // the middle changes the ids after it.
    for (const auto& n : names) layers.push_back({n, n == "Default" ? 0 : next++});
    return SetLayers(std::move(layers));
}

// The reference is to the live table: a later SetLayers or Reset changes what it shows and
// invalidates iterators into it.
const std::vector<SortingLayerInfo>& SortingLayer::layers() { return SortingTable(); }

int SortingLayer::NameToID(std::string_view name) {
    for (const auto& l : SortingTable())
        if (l.name == name) return l.id;
    return 0;
}

std::string SortingLayer::IDToName(int id) {
    for (const auto& l : SortingTable())
        if (l.id == id) return l.name;
    return {};
}

// An empty name can only mean an unknown id, because SetLayers refuses layers without a name.
bool SortingLayer::IsValid(int id) { return !IDToName(id).empty(); }

// Ids and draw values differ: in a table of Back (1), Default (0), Front (2), id 0 has the value 1
// and id 1 the value 0.
int SortingLayer::GetLayerValueFromID(int id) {
    const auto& table = SortingTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].id == id) return static_cast<int>(i);
    return 0;
}

// An unknown name becomes id 0 first, so it gets the position of "Default", wherever that stands.
int SortingLayer::GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }

void SortingLayer::Reset() { SortingTable() = {{"Default", 0}}; }

}  // namespace engine
