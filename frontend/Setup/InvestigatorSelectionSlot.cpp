/*
 * Shows one investigator and reports taps on it. Initialize takes everything from the model: the
 * image goes to the texture widget at once, while the icon is kept until a party slot asks for it
 * through Icon. The slot does not record whether it is chosen; other classes decide that and call
 * SetTint.
 */
#include "frontend/Setup/InvestigatorSelectionSlot.h"

#include "session/Models/InvestigatorModel.h"

namespace Qor::Vor {

void InvestigatorSelectionSlot::Describe(engine::assets::TypeBuilder<InvestigatorSelectionSlot>& t) {
    t.Field("InvestigatorPortrait", &InvestigatorSelectionSlot::InvestigatorPortrait)
        .Field("InvestigatorFrame", &InvestigatorSelectionSlot::InvestigatorFrame)
        .Field("MyButton", &InvestigatorSelectionSlot::MyButton)
        .Field("LabelName", &InvestigatorSelectionSlot::LabelName)
        .Method("OnClicked", &InvestigatorSelectionSlot::OnClicked);
}

void InvestigatorSelectionSlot::Initialize(InvestigatorModel* model) {
    _investigator = model;
    // With a null model the widgets keep what they showed before.
    if (!model) return;
    _investigatorImage = model->LoadImage();
    _investigatorIcon = model->LoadIcon();
    if (engine::ui::UITexture* portrait = InvestigatorPortrait.get())
        portrait->setMainTexture(_investigatorImage ? _investigatorImage->shared_from_this() : nullptr);
    // Our asset names are identifiers ("Investigator_MaraVell"): the label shows the name itself.
    if (engine::ui::UILabel* label = LabelName.get()) label->setText(model->Name.LocalizedText());
}

void InvestigatorSelectionSlot::OnClicked() {
    if (Selected.HasListeners()) Selected(this);
}

void InvestigatorSelectionSlot::SetTint(const engine::Color& color) {
    if (engine::ui::UITexture* portrait = InvestigatorPortrait.get()) portrait->setColor(color);
    if (engine::ui::UIWidget* frame = InvestigatorFrame.get()) frame->setColor(color);
}

// The widget lets go of the texture before the handles are reset, so it does not hold on to an
// image that is being given up.
void InvestigatorSelectionSlot::OnDestroy() {
    if (engine::ui::UITexture* portrait = InvestigatorPortrait.get()) portrait->setMainTexture(nullptr);
    _investigatorImage.reset();
    _investigatorIcon.reset();
}

}  // namespace Qor::Vor
