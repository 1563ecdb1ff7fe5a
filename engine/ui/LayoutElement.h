#pragma once
// LayoutElement: overrides the layout sizes of its object (negative values leave the widget's own
// sizes), or takes the object out of its parent's layout group altogether.

#include "engine/core/Behaviour.h"
#include "engine/ui/Layout.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

class LayoutElement final : public Behaviour, public ILayoutElement {
public:
    static void Describe(assets::TypeBuilder<LayoutElement>& t);

    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    int priority = 1;

    float minLayoutWidth() const override { return minWidth; }
    float preferredLayoutWidth() const override { return preferredWidth; }
    float flexibleLayoutWidth() const override { return flexibleWidth; }
    float minLayoutHeight() const override { return minHeight; }
    float preferredLayoutHeight() const override { return preferredHeight; }
    float flexibleLayoutHeight() const override { return flexibleHeight; }
    int layoutPriority() const override { return priority; }

    /// Call after changing a value, so the layout above is rebuilt.
    void SetDirty();
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
};

}  // namespace engine::ui
