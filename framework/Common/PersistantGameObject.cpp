// The app root's life: creation, destruction, its scene fields and the small services it gives
// the rest of the game (the message text size, the interface language).

#include "framework/Common/PersistantGameObject.h"

#include <cctype>
#include <climits>
#include <random>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Localization.h"
#include "framework/Tools/QorDebug.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "frontend/TitleScreen/MenuOptions.h"
#include "session/Vor/GameView/Vor_UIController.h"
#include "session/Vor/Investigators/QorAnalytics.h"

namespace Qor::Common {

void PersistantGameObject::Describe(engine::assets::TypeBuilder<PersistantGameObject>& t) {
    t.Field("DBReference", &PersistantGameObject::DBReference);
}

void PersistantGameObject::Initialize() {
    engine::DontDestroyOnLoad(gameObject());
    // A fresh sequence every run: the global generator starts from a fixed seed.
    std::random_device device;
    std::uniform_int_distribution<int> anyInt(INT_MIN, INT_MAX - 1);
    engine::Random::InitState(static_cast<std::uint32_t>(anyInt(device)));
    // The screen's sleep time-out needs nothing here: the desktop host keeps the screen awake
    // while the window is open.
    _loadedLocalizationFiles.reserve(32);

    const std::string language = QorPlayerPrefs::GetString(kPrefLanguage, kDefaultLanguage);
    QorPlayerPrefs::SetString(kPrefLanguage, language.size() < 3 ? language : kDefaultLanguage);
    if (QorPlayerPrefs::GetString(kPrefFont).empty()) {
        QorDebug::Log("Setting pref to default size", this, engine::StackTraceLogType::None);
        QorPlayerPrefs::SetString(kPrefFont, kDefaultTextSize);
    }
    QorAnalytics::Initialize();
}

void PersistantGameObject::Shutdown() {
    // Also for a second root that removed itself at creation: its whole object goes.
    if (engine::GameObject* go = gameObject(); go && go->IsAlive()) engine::Destroy(go);
    SingletonBehaviour<PersistantGameObject>::Shutdown();
}

void PersistantGameObject::Start() {
    // A second root made between frames starts before its deferred removal: it must not run the
    // chain a second time.
    if (Instance() == this) StartCoroutine(CoroutineStart());
}

void PersistantGameObject::ContollerSetTextSize(const std::string& fontSize) {
    engine::GameObject* root = engine::GameObject::FindWithTag("UIRoot");
    if (!root) return;
    if (auto* controller = root->GetComponent<Vor_UIController>()) controller->SetMessageFontSize(fontSize);
}

void PersistantGameObject::SetInterfaceLanguage(const std::string& languageCode) {
    // A code the language table does not know falls back to English, so the text table always
    // has a language.
    std::optional<std::string> language = MenuOptions::GetWidgetLanguageForCode(languageCode);
    if (!language) {
        LogStep("Start-up: no interface language for the code \"" + languageCode + "\"; English is used");
        language = MenuOptions::GetWidgetLanguageForCode(kDefaultLanguage);
    }
    engine::ui::Localization::SetLanguage(*language);
    LogStep("Start-up: interface language " + engine::ui::Localization::language());
}

void PersistantGameObject::LogStep(const std::string& message) const {
    QorDebug::Log(message, this, engine::StackTraceLogType::None);
}

std::string PersistantGameObject::ScenarioLocalizationBundleName(const std::string& fileName) {
    const std::size_t underscore = fileName.rfind('_');
    std::string suffix = underscore == std::string::npos ? fileName : fileName.substr(underscore + 1);
    for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "localization/" + suffix;
}

}  // namespace Qor::Common
