// File fields of the drawn widgets, the per-label localization and the tweens.

#include "engine/render/Animator.h"
#include "engine/render/ResourceValues.h"
#include "engine/ui/Describe.h"
#include "engine/ui/Spring.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/detail/Register.h"

namespace engine::ui {

// The base call adds the fields common to all widgets before the sprite's own. The key atlas fills
// atlasRef_ and spriteType fills type_, so neither key can be found by searching for the member's
// name.
void UISprite::Describe(assets::TypeBuilder<UISprite>& t) {
    UIWidget::Describe(t);
    t.Field("atlas", &UISprite::atlasRef_)
        .Field("spriteName", &UISprite::spriteName_)
        .Field("spriteType", &UISprite::type_)
        .Field("flip", &UISprite::flip_)
        .Field("fillCenter", &UISprite::fillCenter_)
        .Field("fillDirection", &UISprite::fillDirection_)
        .Field("fillAmount", &UISprite::fillAmount_)
        .Field("invert", &UISprite::invert_);
}

// Takes the shared widget fields from UIWidget first, as UISprite does, then adds its own three.
// The key texture fills textureRef_.
void UITexture::Describe(assets::TypeBuilder<UITexture>& t) {
    UIWidget::Describe(t);
    t.Field("texture", &UITexture::textureRef_).Field("uvRect", &UITexture::uvRect_).Field("material", &UITexture::material_);
}

void UILocalize::Describe(assets::TypeBuilder<UILocalize>& t) { t.Field("key", &UILocalize::key_); }

void CurveKey::Describe(assets::TypeBuilder<CurveKey>& t) {
    t.Field("time", &CurveKey::time)
        .Field("value", &CurveKey::value)
        .Field("inTangent", &CurveKey::inTangent)
        .Field("outTangent", &CurveKey::outTangent);
}

// The curve is exposed as one property instead of a bound member: reading returns its key list,
// and writing replaces the whole curve with a new one built from the list. Binding the key storage
// directly would let unsorted keys in. Each element is described by CurveKey.
void AnimationCurve::Describe(assets::TypeBuilder<AnimationCurve>& t) {
    // Through the constructor, which sorts the keys by time.
    t.Property(
        "keys", [](const AnimationCurve& c) { return c.keys(); },
        [](AnimationCurve& c, std::vector<CurveKey> keys) { c = AnimationCurve(std::move(keys)); });
}

namespace {
// Shared by the tweens whose end points are plain members named from and to; T may give them any
// type, as the pointers are taken from T itself. The UITweener fields are added first, so callers
// must not add them again.
template <class T>
void ValueTweenFields(assets::TypeBuilder<T>& t) {
    UITweener::Describe(t);
    t.Field("from", &T::from).Field("to", &T::to);
}
}  // namespace

void TweenAlpha::Describe(assets::TypeBuilder<TweenAlpha>& t) { ValueTweenFields(t); }
void TweenColor::Describe(assets::TypeBuilder<TweenColor>& t) { ValueTweenFields(t); }
// Adds worldSpace on top of the shared tween fields; the helper has already added the UITweener
// part, from and to.
void TweenPosition::Describe(assets::TypeBuilder<TweenPosition>& t) {
    ValueTweenFields(t);
    t.Field("worldSpace", &TweenPosition::worldSpace);
}
void TweenScale::Describe(assets::TypeBuilder<TweenScale>& t) { ValueTweenFields(t); }
void TweenRotation::Describe(assets::TypeBuilder<TweenRotation>& t) {
    ValueTweenFields(t);
    t.Field("quaternionLerp", &TweenRotation::quaternionLerp);
}
void TweenWidth::Describe(assets::TypeBuilder<TweenWidth>& t) { ValueTweenFields(t); }
void TweenHeight::Describe(assets::TypeBuilder<TweenHeight>& t) { ValueTweenFields(t); }
// Lists the same fields ValueTweenFields would add, written out: the UITweener ones, then from and
// to.
void TweenTransform::Describe(assets::TypeBuilder<TweenTransform>& t) {
    UITweener::Describe(t);
    t.Field("from", &TweenTransform::from).Field("to", &TweenTransform::to);
}

// Does not call UITweener::Describe, so none of the tween fields apply to a spring; these four
// keys are all it has.
void SpringPosition::Describe(assets::TypeBuilder<SpringPosition>& t) {
    t.Field("target", &SpringPosition::target_)
        .Field("strength", &SpringPosition::strength_)
        .Field("worldSpace", &SpringPosition::worldSpace_)
        .Field("ignoreTimeScale", &SpringPosition::ignoreTimeScale_);
}

namespace detail {

namespace {

/// What keyframe tracks can change on widgets: alpha and colour, and a sprite's name.
void RegisterAnimatedProperties() {
    // The lookup asks for the UIWidget base, so one registration serves the different kinds of
    // widget. The number is taken from the first component of the value. The result is false when
    // the object has no widget, which tells the caller that nothing was changed.
    AnimatedProperties::Register("alpha", AnimatedKind::Float, [](GameObject& go, const AnimationValue& v) {
        auto* w = go.GetComponent<UIWidget>();
        if (w) w->setAlpha(v.numbers.x);
        return w != nullptr;
    });
    // The four numbers are read as red, green, blue and alpha in that order, so a colour track
    // sets the alpha too.
    AnimatedProperties::Register("color", AnimatedKind::Color, [](GameObject& go, const AnimationValue& v) {
        auto* w = go.GetComponent<UIWidget>();
        if (w) w->setColor({v.numbers.x, v.numbers.y, v.numbers.z, v.numbers.w});
        return w != nullptr;
    });
    // Needs a UISprite, not just any widget, so the result is false on an object that carries
    // another kind.
    AnimatedProperties::Register("spriteName", AnimatedKind::Text, [](GameObject& go, const AnimationValue& v) {
        auto* s = go.GetComponent<UISprite>();
        // The setter is skipped when the name is already right, as a track can hand over the same
        // text many times between two keys. The result below is still true then, because the
        // sprite was found.
        if (s && s->spriteName() != v.text) s->setSpriteName(v.text);
        return s != nullptr;
    });
}

}  // namespace

// Registers the types and, in the same call, the animated properties, so one step makes the
// widgets both loadable and animatable.
void RegisterWidgetTypes() {
    assets::Register<UILabel>("UILabel");
    assets::Register<UISprite>("UISprite");
    assets::Register<UITexture>("UITexture");
    RegisterAnimatedProperties();
    assets::Register<UILocalize>("UILocalize");
    assets::Register<CurveKey>("CurveKey");
    assets::Register<AnimationCurve>("AnimationCurve");
    assets::Register<TweenAlpha>("TweenAlpha");
    assets::Register<TweenColor>("TweenColor");
    assets::Register<TweenPosition>("TweenPosition");
    assets::Register<TweenScale>("TweenScale");
    assets::Register<TweenRotation>("TweenRotation");
    assets::Register<TweenWidth>("TweenWidth");
    assets::Register<TweenHeight>("TweenHeight");
    assets::Register<TweenTransform>("TweenTransform");
    assets::Register<SpringPosition>("SpringPosition");
}

}  // namespace detail
}  // namespace engine::ui
