/*
 * Holds at most one portrait for the party row and turns taps into an event. Load and Unload
 * change the button, the selected flag, the icon and the held portrait together, and Unload also
 * gives the portrait its normal look back. A tap changes nothing here by itself: the slot only
 * raises Selected and leaves the emptying to its listener.
 */
#include "frontend/Setup/InvestigatorPartySlot.h"

#include "frontend/Setup/InvestigatorSelectionSlot.h"

namespace Qor::Vor {

void InvestigatorPartySlot::Describe(engine::assets::TypeBuilder<InvestigatorPartySlot>& t) {
    t.Field("InvestigatorIcon", &InvestigatorPartySlot::InvestigatorIcon)
        .Field("MyButton", &InvestigatorPartySlot::MyButton)
        .Method("OnClicked", &InvestigatorPartySlot::OnClicked);
}

void InvestigatorPartySlot::Awake() {
    // Only a filled slot can be tapped.
    if (engine::ui::UIButton* button = MyButton.get()) button->setIsEnabled(false);
}

void InvestigatorPartySlot::Load(InvestigatorSelectionSlot* portrait) {
    if (engine::ui::UIButton* button = MyButton.get()) button->setIsEnabled(true);
    _isSelected = true;
    if (engine::ui::UISprite* icon = InvestigatorIcon.get()) icon->setSprite(portrait ? portrait->Icon() : nullptr);
    _myInvestigator = portrait;
}

void InvestigatorPartySlot::Unload() {
    if (engine::ui::UIButton* button = MyButton.get()) button->setIsEnabled(false);
    _isSelected = false;
    // Skipped for an empty slot, so Unload can also be called on every slot when the party is
    // reset.
    if (InvestigatorSelectionSlot* portrait = _myInvestigator.get()) {
        if (engine::ui::UIButton* button = portrait->MyButton.get()) button->setIsEnabled(true);
        portrait->SetTint(engine::Color::white());
    }
    _myInvestigator = nullptr;
    if (engine::ui::UISprite* icon = InvestigatorIcon.get()) icon->setSprite(nullptr);
}

void InvestigatorPartySlot::OnClicked() {
    if (Selected.HasListeners()) Selected(this);
}

}  // namespace Qor::Vor
