#pragma once
// Vor_GraphicSettings: the options menu's graphics dialog: full screen, resolution, quality level
// and vertical sync, each applied and stored at once through GraphicSettings.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIToggle.h"
#include "framework/Common/Qor_UIPopupList.h"
#include "framework/Common/UITweenShowHide.h"

namespace Qor::Vor {

class Vor_GraphicSettings : public Qor::Common::UITweenShowHide {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_GraphicSettings>& t);

    engine::Ref<engine::ui::UIToggle> ToggleFullScreen;
    engine::Ref<Qor::Common::UIScrollablePopupList> ScrollablePopupResolution;
    engine::Ref<engine::ui::UILabel> LabelSelectedResolution;
    engine::Ref<Qor::Common::Qor_UIPopupList> PopupQuality;
    engine::Ref<engine::ui::UILabel> LabelSelectedQuality;
    engine::Ref<engine::ui::UIToggle> ToggleVSync;

    /// Fills the controls from the current settings, then shows the dialog.
    void Show(bool tween) override;
    void Hide(bool tween) override;

    void OnBackButtonClicked();
    void OnToggleFullscreenChanged();
    void OnPopupResolutionChanged();
    void OnPopupQualityChanged();
    void OnToggleVSyncChanged();

private:
    void ShowResolution(const std::string& resolution);
};

}  // namespace Qor::Vor
