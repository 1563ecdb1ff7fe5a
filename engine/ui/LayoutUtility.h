#pragma once
// Reads the layout sizes of an object from its layout elements (the highest priority that gives
// a value wins; among equals the largest value). Min defaults to 0, preferred to min, flexible to 0.

namespace engine {
class GameObject;
}

namespace engine::ui {

class LayoutUtility {
public:
    static float GetMinWidth(const GameObject* go);
    static float GetPreferredWidth(const GameObject* go);
    static float GetFlexibleWidth(const GameObject* go);
    static float GetMinHeight(const GameObject* go);
    static float GetPreferredHeight(const GameObject* go);
    static float GetFlexibleHeight(const GameObject* go);
    /// axis 0: width, 1: height.
    static float GetMinSize(const GameObject* go, int axis) { return axis == 0 ? GetMinWidth(go) : GetMinHeight(go); }
    static float GetPreferredSize(const GameObject* go, int axis) {
        return axis == 0 ? GetPreferredWidth(go) : GetPreferredHeight(go);
    }
    static float GetFlexibleSize(const GameObject* go, int axis) {
        return axis == 0 ? GetFlexibleWidth(go) : GetFlexibleHeight(go);
    }
    struct Sizes {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
    };
    /// The three sizes on one axis (0 width, 1 height) in one look at the object's components.
    static Sizes GetSizes(const GameObject* go, int axis);
    /// Whether layout groups skip the object (a LayoutElement with ignoreLayout).
    static bool IgnoresLayout(const GameObject* go);
};

}  // namespace engine::ui
