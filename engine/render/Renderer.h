#pragma once
// Renderer: the base of components that draw in a camera pass (sprite renderers here, the
// toolkit's drawables later). Enabled renderers on active objects are drawn by every camera whose
// culling mask holds their object's layer, ordered by sorting layer, then sorting order, then
// distance (farther first).

#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Bounds.h"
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

private:
    int sortingLayerId_ = 0;
    int sortingOrder_ = 0;
    detail::RegistrySlot slot_;
};

}  // namespace engine
