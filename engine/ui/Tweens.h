#pragma once
// The tween kinds. Each blends `from` to `to` by the eased factor and applies it to its object:
//   TweenAlpha     the alpha of a widget, a panel or a sprite renderer on the object
//   TweenColor     the colour of a widget or a sprite renderer
//   TweenPosition  the local (or world) position
//   TweenScale     the local scale
//   TweenRotation  the local rotation, from Euler angles in degrees (read back in [0, 360))
//   TweenWidth, TweenHeight  the size of the object's rectangle
//   TweenTransform position, rotation and scale between two other transforms
// `value` reads and writes the target directly; Begin starts a tween from the current value.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Tween.h"

namespace engine {
class SpriteRenderer;
}

namespace engine::ui {

class UIPanel;
class UIRect;
class UIWidget;

/// Unclamped blends: eased factors may overshoot [0, 1] with a curve.
inline float BlendValues(float a, float b, float t) { return a + (b - a) * t; }
inline glm::vec3 BlendValues(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }
inline Color BlendValues(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// A tween of one value type with from and to.
template <class V>
class ValueTween : public UITweener {
public:
    V from{};
    V to{};
    virtual V value() const = 0;
    virtual void setValue(const V& v) = 0;
    /// From the current value to the current value (so nothing jumps until `to` is set).
    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }

protected:
    void OnUpdate(float eased, bool) override { setValue(BlendValues(from, to, eased)); }
};

class TweenAlpha final : public ValueTween<float> {
public:
    static void Describe(assets::TypeBuilder<TweenAlpha>& t);
    TweenAlpha() { from = 1.0f, to = 1.0f; }
    static TweenAlpha* Begin(GameObject* go, float duration, float alpha, float delay = 0.0f);
    float value() const override;
    void setValue(const float& a) override;

private:
    void Find() const;
    mutable bool found_ = false;
    mutable Ref<UIWidget> widget_;  // siblings: may be destroyed before this
    mutable Ref<UIPanel> panel_;
    mutable Ref<SpriteRenderer> sprite_;
};

class TweenColor final : public ValueTween<Color> {
public:
    static void Describe(assets::TypeBuilder<TweenColor>& t);
    TweenColor() { from = Color::white(), to = Color::white(); }
    static TweenColor* Begin(GameObject* go, float duration, const Color& color);
    Color value() const override;
    void setValue(const Color& c) override;

private:
    void Find() const;
    mutable bool found_ = false;
    mutable Ref<UIWidget> widget_;  // siblings: may be destroyed before this
    mutable Ref<SpriteRenderer> sprite_;
};

class TweenPosition final : public ValueTween<glm::vec3> {
public:
    static void Describe(assets::TypeBuilder<TweenPosition>& t);
    static TweenPosition* Begin(GameObject* go, float duration, glm::vec3 position, bool worldSpace = false);
    bool worldSpace = false;
    glm::vec3 value() const override;
    void setValue(const glm::vec3& p) override;
};

class TweenScale final : public ValueTween<glm::vec3> {
public:
    static void Describe(assets::TypeBuilder<TweenScale>& t);
    TweenScale() { from = glm::vec3(1.0f), to = glm::vec3(1.0f); }
    static TweenScale* Begin(GameObject* go, float duration, glm::vec3 scale);
    glm::vec3 value() const override;
    void setValue(const glm::vec3& s) override;
};

/// `from` and `to` are Euler angles in degrees; the rotation is blended through them (so a turn
/// of 360 degrees turns once) unless `quaternionLerp` takes the shortest way.
class TweenRotation final : public ValueTween<glm::vec3> {
public:
    static void Describe(assets::TypeBuilder<TweenRotation>& t);
    static TweenRotation* Begin(GameObject* go, float duration, glm::vec3 eulerDegrees);
    bool quaternionLerp = false;
    /// The local rotation as Euler angles, each in [0, 360).
    glm::vec3 value() const override;
    void setValue(const glm::vec3& eulerDegrees) override;
    glm::quat rotation() const;

protected:
    void OnUpdate(float eased, bool isFinished) override;
};

class TweenWidth final : public ValueTween<float> {
public:
    static void Describe(assets::TypeBuilder<TweenWidth>& t);
    TweenWidth() { from = 100.0f, to = 100.0f; }
    static TweenWidth* Begin(GameObject* go, float duration, float width);
    float value() const override;
    void setValue(const float& w) override;
};

class TweenHeight final : public ValueTween<float> {
public:
    static void Describe(assets::TypeBuilder<TweenHeight>& t);
    TweenHeight() { from = 100.0f, to = 100.0f; }
    static TweenHeight* Begin(GameObject* go, float duration, float height);
    float value() const override;
    void setValue(const float& h) override;
};

/// Moves between two transforms' world placements (position, rotation, scale).
class TweenTransform final : public UITweener {
public:
    static void Describe(assets::TypeBuilder<TweenTransform>& t);
    Ref<Transform> from;
    Ref<Transform> to;

protected:
    void OnUpdate(float eased, bool isFinished) override;
};

}  // namespace engine::ui
