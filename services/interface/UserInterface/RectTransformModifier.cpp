/*
 * Picks a set of rectangle values for the current display mode and aspect and writes the flagged
 * groups to the element. ApplyStrategy takes either one entry by display mode, or the two aspect
 * entries around the current aspect, finds the display mode's entry inside each and blends them
 * with Lerp. Apply then writes the result. Where no suitable entry is found, the element keeps the
 * values it has.
 */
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

using Values = RectTransformModifier::RectTransformSpecification;

void Values::Describe(engine::assets::TypeBuilder<Values>& t) {
    t.Field("anchoredPosition", &Values::anchoredPosition)
        .Field("sizeDelta", &Values::sizeDelta)
        .Field("zPosition", &Values::zPosition)
        .Field("anchorMin", &Values::anchorMin)
        .Field("anchorMax", &Values::anchorMax)
        .Field("pivot", &Values::pivot)
        .Field("rotation", &Values::rotation)
        .Field("scale", &Values::scale);
}

void RectTransformModifier::DisplayModeSpecification::Describe(
    engine::assets::TypeBuilder<DisplayModeSpecification>& t) {
    t.Field("displayMode", &DisplayModeSpecification::displayMode)
        .Field("rectTransform", &DisplayModeSpecification::rectTransform);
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

// Holds t to 0..1, so the result stays between a and b: a sizeDelta.x of 100 and 200 gives 125 at
// t 0.25, and 200 at t 1.5.
Values RectTransformModifier::Lerp(const Values& a, const Values& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Values r;
    r.anchoredPosition = glm::mix(a.anchoredPosition, b.anchoredPosition, t);
    r.sizeDelta = glm::mix(a.sizeDelta, b.sizeDelta, t);
    r.zPosition = glm::mix(a.zPosition, b.zPosition, t);
    r.anchorMin = glm::mix(a.anchorMin, b.anchorMin, t);
    r.anchorMax = glm::mix(a.anchorMax, b.anchorMax, t);
    r.pivot = glm::mix(a.pivot, b.pivot, t);
    // Angles are mixed as plain numbers, not along the shortest turn: 350 to 10 degrees gives 180
    // at t 0.5.
    r.rotation = glm::mix(a.rotation, b.rotation, t);  // component by component
    r.scale = glm::mix(a.scale, b.scale, t);
    return r;
}

void RectTransformModifier::SortAspects() { SortByAspect(aspectSpecifications); }

void RectTransformModifier::ApplyStrategy() {
    const DisplayMode mode = CurrentDisplayMode();
    if (strategy == Strategy::PerDisplayMode) {
        if (const auto* d = ChooseForDisplayMode(displayModeSpecifications, mode)) Apply(d->rectTransform);
        return;
    }
    const auto b = BracketAspect(aspectSpecifications, AspectValue());
    if (!b.lower) return;
    const auto* low = ChooseForDisplayMode(b.lower->displayModeSpecifications, mode);
    // A lower entry alone has no partner to blend with, so its values are applied unchanged and
    // b.t is not used.
    if (!b.upper) {
        if (low) Apply(low->rectTransform);
        return;
    }
    const auto* high = ChooseForDisplayMode(b.upper->displayModeSpecifications, mode);
    if (!low || !high) return;  // a configuration error: nothing changes
    Apply(Lerp(low->rectTransform, high->rectTransform, b.t));
}

// A group whose flag is not set in `parameters` keeps its current values. Frame, anchors and pivot
// also need a UIRect; rotation and scale go to the transform and work without one.
void RectTransformModifier::Apply(const Values& values) {
    engine::ui::UIRect* rect = GetComponent<engine::ui::UIRect>();
    engine::Transform* t = transform();
    if (HasFrameAndAnchors() && rect) {
        rect->SetAnchors(values.anchorMin, values.anchorMax);
        SetSizeDelta(*rect, values.sizeDelta);
        // Sets z but also puts x and y at 0, so it must come before SetAnchoredPosition, or the
        // position placed there would be overwritten.
        t->setLocalPosition({0.0f, 0.0f, values.zPosition});
        SetAnchoredPosition(*rect, values.anchoredPosition);
    }
    if (HasPivot() && rect) rect->SetPivot(values.pivot);
    if (HasRotation()) t->setLocalEulerAngles(values.rotation);
    if (HasScale()) t->setLocalScale(values.scale);
}

}  // namespace VelmoraNet::UserInterface
