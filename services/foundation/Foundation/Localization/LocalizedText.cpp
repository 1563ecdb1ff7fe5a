/*
 * Keeps one label showing the text of one key. Init looks the label up once, SetKey and OnEnable
 * show the current text, and while the component is enabled the manager's event shows it again
 * after each language change. _subscribed remembers which manager holds the subscription, so that
 * OnDisable can leave it.
 */
#include "services/foundation/Foundation/Localization/LocalizedText.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/Localization/LocalizationManager.h"
#include "services/foundation/Foundation/VelmLogger.h"

namespace VelmoraNet::Foundation {

void LocalizedText::Describe(engine::assets::TypeBuilder<LocalizedText>& t) {
    t.Field("_key", &LocalizedText::_key);
}

LocalizationManager* LocalizedText::Manager() {
    if (!CoreApplication::HasInstance()) return nullptr;
    return CoreApplication::Instance()->Service<LocalizationManager>();
}

void LocalizedText::Init() {
    if (_isInit) return;
    // Set before the lookup, so a missing label is searched for and logged only once.
    _isInit = true;
    _txt = GetComponent<engine::ui::UILabel>();
    // The interface kit's rich-text label is the same UILabel (its markup covers both forms).
    if (!_txt) VelmLogger::Error(_kModuleName, "Missing Text or RichLabel component in " + gameObject()->name());
}

void LocalizedText::SetKey(std::string key) {
    _key = std::move(key);
    // SetKey may be called before Awake has run.
    Init();
    if (const LocalizationManager* manager = Manager()) Show(*manager);
}

void LocalizedText::OnEnable() {
    LocalizationManager* manager = Manager();
    if (!manager) return;
    // Removing first keeps a repeated enable from subscribing twice.
    manager->OnLanguageChanged.Remove(this, &LocalizedText::OnLanguageChanged);
    manager->OnLanguageChanged.Add(this, &LocalizedText::OnLanguageChanged);
    _subscribed = manager;
    Show(*manager);
}

void LocalizedText::OnDisable() {
    // Cleared even when the early return below is taken, so no stale pointer remains.
    LocalizationManager* subscribed = std::exchange(_subscribed, nullptr);
    if (!subscribed || CoreApplication::IsQuitting()) return;
    // Only while the manager we joined still lives (the root may have gone first).
    if (Manager() == subscribed) subscribed->OnLanguageChanged.Remove(this, &LocalizedText::OnLanguageChanged);
}

void LocalizedText::Show(const LocalizationManager& manager) {
    // Without a label nothing is shown, but the key stays stored.
    if (engine::ui::UILabel* label = _txt.get()) label->setText(manager.GetLocalizedText(_key));
}

}  // namespace VelmoraNet::Foundation
