#pragma once
// Renderer: the base of components that draw in a camera pass (sprites, textured quads, lights,
// particles). Enabled renderers on active objects are drawn by every camera whose culling mask
// holds their object's layer, ordered by render queue, then sorting layer, then sorting order, then
// distance (farther first). A renderer may hold a material (which sprite renderers use only for
// its queue) and a property block that overrides the material's floats and colours for it alone.

#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/detail/Registry.h"

namespace engine {

class DrawBatch;

class Renderer : public Behaviour {
public:
    int sortingLayerID() const { return sortingLayerId_; }
    /// Unknown ids are logged and leave the layer as it was.
    void setSortingLayerID(int id);
    std::string sortingLayerName() const;
    /// Unknown names are logged and leave the layer as it was.
    void setSortingLayerName(const std::string& name);
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    /// The material shared with other users; may be empty.
    const MaterialRef& sharedMaterial() const { return material_; }
    void setSharedMaterial(MaterialRef material) {
        material_ = std::move(material);
        ownMaterial_.value = false;
    }
    /// This renderer's own material: on first use a copy of the shared one (a new plain material
    /// when there is none) replaces it, so changes reach this renderer alone.
    Material* material();
    /// Copies this renderer's overrides into `block`.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }
    /// The material's queue, or the transparent queue without a material.
    int renderQueue() const { return material_ ? material_->renderQueue() : Material::kDefaultRenderQueue; }

    /// The world box around what this renderer draws.
    virtual Bounds bounds() const = 0;
    /// Adds this renderer's quads to the camera pass under way.
    virtual void Render(DrawBatch& batch) const = 0;

    /// The enabled renderers on active objects. Do not store.
    static const std::vector<Renderer*>& all() { return detail::Registry<Renderer>::items(); }

    /// Subclasses that override these call the base.
    void OnEnable() override;
    void OnDisable() override;

    /// File fields of every renderer: sortingLayer (a name), sortingOrder.
    template <class D>
    static void Describe(assets::TypeBuilder<D>& t) {
        t.Property("sortingLayer", &Renderer::sortingLayerName, &Renderer::setSortingLayerName)
            .Field("sortingOrder", &Renderer::sortingOrder_);
    }

protected:
    MaterialRef material_;  ///< a file field of the renderers that draw with it

private:
    int sortingLayerId_ = 0;
    int sortingOrder_ = 0;
    /// Whether material_ is this renderer's own copy; a copied renderer shares it until it asks.
    struct OwnFlag {
        bool value = false;
        OwnFlag() = default;
        OwnFlag(const OwnFlag&) {}
        OwnFlag& operator=(const OwnFlag&) { return *this; }
    } ownMaterial_;
    MaterialPropertyBlock block_;
    detail::RegistrySlot slot_;
};

}  // namespace engine
