/*
 * Keeps a renderer's sorting layer valid, its material private once asked for, and its place in
 * the registry that the camera pass walks.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/Layers.h"

namespace engine {

void Renderer::setSortingLayerID(int id) {
    if (!SortingLayer::IsValid(id)) {
        Log::Error("Renderer \"" + name() + "\": no sorting layer has id " + std::to_string(id));
        return;
    }
    sortingLayerId_ = id;
}

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerId_); }

void Renderer::setSortingLayerName(const std::string& name) {
    for (const auto& l : SortingLayer::layers()) {
        if (l.name == name) {
            sortingLayerId_ = l.id;
            return;
        }
    }
    Log::Error("Renderer \"" + this->name() + "\": no sorting layer is named \"" + name + "\"");
}

Material* Renderer::material() {
    if (!ownMaterial_.value) {
        // Copies the shared material's contents, so its other users see no later change. The flag
        // then makes further calls return this same copy until setSharedMaterial clears it.
        material_ = material_ ? MaterialRef::Own(std::make_shared<Material>(*material_)) : Material::Create();
        ownMaterial_.value = true;
    }
    return material_.get();
}

void Renderer::OnEnable() { detail::Registry<Renderer>::Add(this, slot_); }
void Renderer::OnDisable() { detail::Registry<Renderer>::Remove(slot_); }

}  // namespace engine
