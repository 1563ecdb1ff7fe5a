/*
 * Shows one of four looks for the collapse button and keeps that choice up to date. A change of
 * state or of interface orientation only sets a flag, and LateUpdate turns it into one pass over
 * the looks, so several changes in a frame cost a single switch. A click does not change the state
 * here: it raises the event, and the new state has to come back through SetIsCollapsed.
 */
#include "services/interface/UserInterface/CommunityHub/ExpandCollapseButton.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/interface/UserInterface/RootServices.h"

namespace VelmoraNet::UserInterface {



void ExpandCollapseButton::Describe(engine::assets::TypeBuilder<ExpandCollapseButton>& t) {
    t.Field("button", &ExpandCollapseButton::button)
        .Field("expandHorizontal", &ExpandCollapseButton::expandHorizontal)
        .Field("collapseHorizontal", &ExpandCollapseButton::collapseHorizontal)
        .Field("expandVertical", &ExpandCollapseButton::expandVertical)
        .Field("collpaseVertical", &ExpandCollapseButton::collpaseVertical);
}

void ExpandCollapseButton::Awake() {
    if (button) button->onClick.Add(this, &ExpandCollapseButton::OnButtonClicked);
}

void ExpandCollapseButton::OnEnable() {
    // Orientation changes are not heard while disabled, so the look is chosen afresh on every
    // enable.
    MarkForUpdate();
    if (Preferences* prefs = RootPreferences()) prefs->InterfaceOrientationDidChange.Add(this, &ExpandCollapseButton::MarkForUpdate);
}

void ExpandCollapseButton::OnDisable() {
    // While quitting, the root services are left alone and the subscription is not removed.
    if (Foundation::CoreApplication::IsQuitting()) return;
    if (Preferences* prefs = RootPreferences()) prefs->InterfaceOrientationDidChange.Remove(this, &ExpandCollapseButton::MarkForUpdate);
}

void ExpandCollapseButton::SetIsCollapsed(bool collapsed) {
    if (collapsed == _collapsed) return;
    _collapsed = collapsed;
    MarkForUpdate();
}

void ExpandCollapseButton::LateUpdate() {
    if (!_needsUpdate) return;
    _needsUpdate = false;
    Preferences* prefs = RootPreferences();
    // Without preferences, the button takes the horizontal looks.
    const bool horizontal = !prefs || prefs->InterfaceOrientation() != Preferences::Orientation::Vertical;
    // The look names the action a click offers, not the current state: collapsed and horizontal
    // shows expandHorizontal.
    const engine::Ref<engine::ui::UIRect>* shown =
        horizontal ? (_collapsed ? &expandHorizontal : &collapseHorizontal)
                   : (_collapsed ? &expandVertical : &collpaseVertical);
    // Compares the addresses of the four fields, so exactly one can match; an empty reference is
    // skipped.
    for (const engine::Ref<engine::ui::UIRect>* look :
         {&expandHorizontal, &collapseHorizontal, &expandVertical, &collpaseVertical})
        if (*look) (*look)->gameObject()->SetActive(look == shown);
}

}  // namespace VelmoraNet::UserInterface
