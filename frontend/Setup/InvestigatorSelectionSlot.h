#pragma once
// InvestigatorSelectionSlot: one portrait of the investigator page: the oval portrait, the name
// and a button; it keeps the round icon for the party slot it may go into. Tapping raises Selected.

#include "engine/assets/Asset.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

class InvestigatorModel;

namespace Qor::Vor {

class InvestigatorSelectionSlot : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<InvestigatorSelectionSlot>& t);

    engine::Ref<engine::ui::UITexture> InvestigatorPortrait;
    engine::Ref<engine::ui::UIWidget> InvestigatorFrame;
    engine::Ref<engine::ui::UIButton> MyButton;
    engine::Ref<engine::ui::UILabel> LabelName;

    engine::Event<InvestigatorSelectionSlot*> Selected;

    /// Keeps the model, loads both portraits and shows the oval one with the name.
    void Initialize(InvestigatorModel* model);
    /// Bound to the portrait's button.
    void OnClicked();
    /// Tints the portrait and its frame (greyed while in the party, white otherwise).
    void SetTint(const engine::Color& color);

    InvestigatorModel* Model() const { return _investigator; }
    const engine::SpritePtr& Icon() const { return _investigatorIcon; }

    void OnDestroy() override;

private:
    InvestigatorModel* _investigator = nullptr;
    engine::assets::Asset<engine::Texture> _investigatorImage;
    engine::SpritePtr _investigatorIcon;
};

}  // namespace Qor::Vor
