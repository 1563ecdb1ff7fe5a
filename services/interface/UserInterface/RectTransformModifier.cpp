#include "services/interface/UserInterface/RectTransformModifier.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIRect.h"
#include "services/interface/UserInterface/DisplayModeChoice.h"
#include "services/interface/UserInterface/DisplayModeNames.h"
#include "services/interface/UserInterface/ElementTools.h"

namespace VelmoraNet::UserInterface {

using Spec = RectTransformModifier::RectTransformSpecification;

void Spec::Describe(engine::assets::TypeBuilder<Spec>& t) {
    t.Field("anchoredPosition", &Spec::anchoredPosition)
        .Field("sizeDelta", &Spec::sizeDelta)
        .Field("zPosition", &Spec::zPosition)
        .Field("anchorMin", &Spec::anchorMin)
        .Field("anchorMax", &Spec::anchorMax)
        .Field("pivot", &Spec::pivot)
        .Field("rotation", &Spec::rotation)
        .Field("scale", &Spec::scale);
}

void RectTransformModifier::DisplayModeSpecification::Describe(
    engine::assets::TypeBuilder<DisplayModeSpecification>& t) {
    t.Field("displayMode", &DisplayModeSpecification::displayMode)
        .Field("specification", &DisplayModeSpecification::specification);
}

void RectTransformModifier::AspectSpecification::Describe(engine::assets::TypeBuilder<AspectSpecification>& t) {
    t.Field("aspect", &AspectSpecification::aspect)
        .Field("displayModeSpecifications", &AspectSpecification::displayModeSpecifications);
}

void RectTransformModifier::Describe(engine::assets::TypeBuilder<RectTransformModifier>& t) {
    t.Field("parameters", &RectTransformModifier::parameters)
        .Field("strategy", &RectTransformModifier::strategy)
        .Field("reference", &RectTransformModifier::reference)
        .Field("aspectSpecifications", &RectTransformModifier::aspectSpecifications)
        .Field("displayModeSpecifications", &RectTransformModifier::displayModeSpecifications);
}

Spec RectTransformModifier::Lerp(const Spec& a, const Spec& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Spec r;
    r.anchoredPosition = glm::mix(a.anchoredPosition, b.anchoredPosition, t);
    r.sizeDelta = glm::mix(a.sizeDelta, b.sizeDelta, t);
    r.zPosition = glm::mix(a.zPosition, b.zPosition, t);
    r.anchorMin = glm::mix(a.anchorMin, b.anchorMin, t);
    r.anchorMax = glm::mix(a.anchorMax, b.anchorMax, t);
    r.pivot = glm::mix(a.pivot, b.pivot, t);
    r.rotation = glm::mix(a.rotation, b.rotation, t);  // component by component
    r.scale = glm::mix(a.scale, b.scale, t);
    return r;
}

void RectTransformModifier::SortAspects() { SortByAspect(aspectSpecifications); }

void RectTransformModifier::ApplyStrategy() {
    const DisplayMode mode = CurrentDisplayMode();
    if (strategy == Strategy::PerDisplayMode) {
        if (const auto* d = ChooseForDisplayMode(displayModeSpecifications, mode)) Apply(d->specification);
        return;
    }
    const auto b = BracketAspect(aspectSpecifications, AspectValue());
    if (!b.lower) return;
    const auto* low = ChooseForDisplayMode(b.lower->displayModeSpecifications, mode);
    if (!b.upper) {
        if (low) Apply(low->specification);
        return;
    }
    const auto* high = ChooseForDisplayMode(b.upper->displayModeSpecifications, mode);
    if (!low || !high) return;  // a configuration error: nothing changes
    Apply(Lerp(low->specification, high->specification, b.t));
}

void RectTransformModifier::Apply(const Spec& spec) {
    engine::ui::UIRect* rect = GetComponent<engine::ui::UIRect>();
    engine::Transform* t = transform();
    if (HasFrameAndAnchors() && rect) {
        rect->SetAnchors(spec.anchorMin, spec.anchorMax);
        SetSizeDelta(*rect, spec.sizeDelta);
        t->setLocalPosition({0.0f, 0.0f, spec.zPosition});
        SetAnchoredPosition(*rect, spec.anchoredPosition);
    }
    if (HasPivot() && rect) rect->SetPivot(spec.pivot);
    if (HasRotation()) t->setLocalEulerAngles(spec.rotation);
    if (HasScale()) t->setLocalScale(spec.scale);
}

}  // namespace VelmoraNet::UserInterface
