/*
 * Looks up the label on its own object at start and sets the version text; an object without a
 * label is left alone.
 */
#include "frontend/Credits/UIVersion.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UILabel.h"
#include "framework/Common/Version.h"

void UIVersion::Start() {
    auto* label = GetComponent<engine::ui::UILabel>();
    if (!label) return;
    const std::string& version = Qor::Common::Version::AppVersion();
    label->setText(isUpdateLabel ? engine::ui::Localization::FormatArgs("UI_UPDATE_VERSION", version) : version);
}
