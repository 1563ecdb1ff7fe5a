#pragma once
// InvestigatorPartySlot: one place of the party row. It holds a portrait of the investigator page
// (showing its round icon) or nothing; only a filled slot's button can be tapped, which raises
// Selected so the page takes the investigator out again.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"

namespace Qor::Vor {

class InvestigatorSelectionSlot;

class InvestigatorPartySlot : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<InvestigatorPartySlot>& t);

    engine::Ref<engine::ui::UISprite> InvestigatorIcon;
    engine::Ref<engine::ui::UIButton> MyButton;

    engine::Event<InvestigatorPartySlot*> Selected;

    /// Holds the portrait: the button on, the portrait's icon shown.
    void Load(InvestigatorSelectionSlot* portrait);
    /// Empties the slot; the portrait it held gets its button and colours back.
    void Unload();
    /// Bound to the slot's button.
    void OnClicked();

    InvestigatorSelectionSlot* myInvestigator() const { return _myInvestigator.get(); }
    bool isSelected() const { return _isSelected; }

    void Awake() override;

private:
    engine::Ref<InvestigatorSelectionSlot> _myInvestigator;
    bool _isSelected = false;
};

}  // namespace Qor::Vor
