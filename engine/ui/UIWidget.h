#pragma once
// UIWidget: the base of everything the interface draws (labels, sprites, textures). A widget has
// a colour (its alpha included), a depth that orders it among the widgets of its panel, and
// geometry built in its own local space when something that changes it changed. Its size is the
// object's UIRect; a widget adds one when the object has none.

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Color.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIRect.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

class UIPanel;

class UIWidget : public Behaviour, public IRectListener, public ILayoutElement {
public:
    template <class D>
    static void Describe(assets::TypeBuilder<D>& t);

    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    int depth() const { return depth_; }
    void setDepth(int d) { depth_ = d; }

    UIRect* rectTransform() const { return rect_.get(); }
    float width() const;
    float height() const;
    /// Resizes around the pivot, never below the minimum size.
    void SetDimensions(float w, float h);
    /// The smallest size the widget is given (2 × 2 unless a subclass says otherwise).
    virtual int minWidth() const { return 2; }
    virtual int minHeight() const { return 2; }

    /// The geometry, rebuilt first when it is out of date. Local space, the pivot at the origin.
    const UIGeometry& geometry();
    void MarkGeometryDirty() { geometryDirty_ = true; }
    bool geometryDirty() const { return geometryDirty_; }
    /// Lets a widget whose size follows its content resize before the layout pass reads it.
    void PrepareSize() {
        if (geometryDirty_) OnBeforeFill();
    }
    /// Marks the geometry and the layout of the containers above as out of date.
    void MarkChanged();

    /// The alpha the widget is drawn with: its own times that of its panels.
    float finalAlpha() const;
    /// The nearest panel above (or on) the object; null when none.
    UIPanel* panel() const;

    // ILayoutElement: widgets report their own content size (the current size by default).
    float minLayoutWidth() const override { return 0.0f; }
    float preferredLayoutWidth() const override;
    float flexibleLayoutWidth() const override { return -1.0f; }
    float minLayoutHeight() const override { return 0.0f; }
    float preferredLayoutHeight() const override;
    float flexibleLayoutHeight() const override { return -1.0f; }

    void OnRectDimensionsChanged() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void Awake() override;
    /// Fills `out` (already cleared) with the widget's quads.
    virtual void OnFill(UIGeometry& out) = 0;
    /// Called before a rebuild, when the widget may still change its own size (labels that
    /// resize to their text).
    virtual void OnBeforeFill() {}

private:
    Color color_ = Color::white();
    int depth_ = 0;
    Ref<UIRect> rect_;  // a sibling: may be destroyed before this
    UIGeometry geometry_;
    bool geometryDirty_ = true;
};

}  // namespace engine::ui
