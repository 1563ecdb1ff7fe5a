/*
 * Drives the options screen: stored preferences fill the controls, and the controls' change
 * handlers write them back. Show reads the sound switches, builds both lists and marks the menu
 * initialised at the end of the frame; until then the switch handlers stay silent. Sound and text
 * size are stored as soon as they change. A language goes a longer way: it waits as the pending
 * code, passes the confirm dialog unless it is the default language, and is stored by a coroutine
 * once its texts have been loaded.
 */
#include "frontend/TitleScreen/MenuOptions.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Localization.h"
#include "framework/AssetBundleManager/Vor_AssetLoader.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Common/LocalizedTextWidget.h"
#include "framework/Common/PersistantGameObject.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "frontend/Options/Vor_GraphicSettings.h"
#include "play/Vor/MessageLog/MasterMessageCache.h"
#include "session/GameController.h"
#include "session/Models/Scenario.h"
#include "session/Models/VorDBManager.h"
#include "session/Models/VorDatabase.h"
#include "session/Vor/GameData.h"

namespace Qor::Common {

namespace {
// The index found here links the parallel language tables: "cz" gives 9, which is "Czech" among
// the toolkit names and "čeština" among the labels. The match is exact, so "cs" or "DE" finds
// nothing.
std::optional<std::size_t> IndexOfCode(std::string_view languageCode) {
    for (std::size_t i = 0; i < MenuOptions::kLanguageCount; ++i)
        if (MenuOptions::s_AllLanguageCodes[i] == languageCode) return i;
    return std::nullopt;
}

std::string StoredLanguage() {
    return QorPlayerPrefs::GetString(MenuOptions::kPrefLanguage, PersistantGameObject::kDefaultLanguage);
}

std::optional<std::string> SelectedCode(const Qor_UIPopupList* popup) {
    if (!popup) return std::nullopt;
    const std::any data = popup->data();
    // The pointer form of any_cast gives null instead of throwing when the item has no data or
    // data of another type. The type must match exactly, which is why the lists are filled with
    // std::string and not with the tables' string_view.
    if (const auto* code = std::any_cast<std::string>(&data)) return *code;
    return std::nullopt;
}

bool IsActive(const engine::GameObject* go) { return go && go->activeSelf(); }
}  // namespace

void MenuOptions::Describe(engine::assets::TypeBuilder<MenuOptions>& t) {
    t.Field("PopupLanguage", &MenuOptions::PopupLanguage)
        .Field("PopupFont", &MenuOptions::PopupFont)
        .Field("LabelSelectedLanguage", &MenuOptions::LabelSelectedLanguage)
        .Field("LabelSelectedFont", &MenuOptions::LabelSelectedFont)
        .Field("LabelOptionsTitle", &MenuOptions::LabelOptionsTitle)
        .Field("ToggleNarration", &MenuOptions::ToggleNarration)
        .Field("ToggleSoundFX", &MenuOptions::ToggleSoundFX)
        .Field("ToggleMusic", &MenuOptions::ToggleMusic)
        .Field("GraphicsButton", &MenuOptions::GraphicsButton)
        .Field("DialogLanguageConfirm", &MenuOptions::DialogLanguageConfirm)
        .Field("DialogGraphicSettings", &MenuOptions::DialogGraphicSettings)
        .Field("LabelLanguageWarning", &MenuOptions::LabelLanguageWarning)
        .Method("Show", &MenuOptions::Show)
        .Method("Hide", &MenuOptions::Hide)
        .Method("OnToggleNarrationChanged", &MenuOptions::OnToggleNarrationChanged)
        .Method("OnToggleSoundFxChanged", &MenuOptions::OnToggleSoundFxChanged)
        .Method("OnToggleMusicChanged", &MenuOptions::OnToggleMusicChanged)
        .Method("OnPopupFontChanged", &MenuOptions::OnPopupFontChanged)
        .Method("OnPopupLanguageChanged", &MenuOptions::OnPopupLanguageChanged)
        .Method("OnLanguageChangeConfirmed", &MenuOptions::OnLanguageChangeConfirmed)
        .Method("OnLanguageChangeCanceled", &MenuOptions::OnLanguageChangeCanceled)
        .Method("OnGraphicsButtonClicked", &MenuOptions::OnGraphicsButtonClicked);
}

std::optional<std::string> MenuOptions::GetWidgetLanguageForCode(std::string_view languageCode) {
    if (auto i = IndexOfCode(languageCode)) return std::string(s_AllWidgetLanguages[*i]);
    return std::nullopt;
}

std::optional<std::string> MenuOptions::GetLanguageLabelForCode(std::string_view languageCode) {
    if (auto i = IndexOfCode(languageCode)) return std::string(s_AllLanguageLabels[*i]);
    return std::nullopt;
}

// --- open and close ---

void MenuOptions::Show() {
    // Show can run many times on the same object, so the flag is cleared each time; otherwise
    // filling the switches on a reopening would play their sound.
    _initialized = false;
    gameObject()->SetActive(true);
    LoadSettingsFromDisk();
    InitializeMenu();
    AudioController::PlaySound(SoundID::UI_Button1);
    for (Qor_UIPopupList* popup : {PopupLanguage.get(), PopupFont.get()}) {
        if (!popup) continue;
        // Removing the filter before adding it keeps a second Show without a Hide between from
        // registering it twice.
        popup->IsItemSelectable.Remove(&MenuOptions::IsItemSelectable);
        popup->IsItemSelectable.Add(&MenuOptions::IsItemSelectable);
    }
}

void MenuOptions::Hide() {
    // A refused close returns before Finished is raised, so a listener hears only of a close that
    // took place.
    if (IsActive(DialogLanguageConfirm.get())) return;
    if (DialogGraphicSettings && IsActive(DialogGraphicSettings->gameObject())) return;
    if (PopupLanguage && PopupLanguage->isOpen()) return;
    if (PopupLanguage) PopupLanguage->IsItemSelectable.Remove(&MenuOptions::IsItemSelectable);
    if (PopupFont && PopupFont->isOpen()) return;
    if (PopupFont) PopupFont->IsItemSelectable.Remove(&MenuOptions::IsItemSelectable);
    AudioController::PlaySound(SoundID::UI_Button1);
    gameObject()->SetActive(false);
    // Raised last, when the object is already inactive, so listeners find the menu closed.
    Finished.Invoke();
}

void MenuOptions::LoadSettingsFromDisk() {
    // A switch that was never stored counts as on.
    _useNarration = QorPlayerPrefs::GetBool(kPrefNarration, true);
    _useSoundEffects = QorPlayerPrefs::GetBool(kPrefSoundFX, true);
    _useMusic = QorPlayerPrefs::GetBool(kPrefMusic, true);
    // Music is muted through the background volume, 1 or 0. It is applied here too, so opening the
    // menu brings the volume in line with the stored switch.
    AudioController::SetBGVolume(_useMusic ? 1.0f : 0.0f);
}

void MenuOptions::InitializeMenu() {
    // 1. Languages: their own names, the codes as data; an unknown stored code selects the first.
    const std::string stored = StoredLanguage();
    if (Qor_UIPopupList* popup = PopupLanguage.get()) {
        // The list is rebuilt on every Show; without clearing it each language would appear again.
        popup->Clear();
        for (std::size_t i = 0; i < kLanguageCount; ++i)
            popup->AddItem(std::string(s_AllLanguageLabels[i]), std::string(s_AllLanguageCodes[i]));
        // The list is set by its visible text, not by the code: a stored "de" selects "Deutsch",
        // and SelectedCode later reads "de" back from the item's data.
        popup->setValue(GetLanguageLabelForCode(stored).value_or(std::string(s_AllLanguageLabels[0])));
    }
    if (engine::ui::UILabel* label = LabelSelectedLanguage.get())
        label->setText(GetLanguageLabelForCode(stored).value_or(""));
    // 2.
    InitializeFontPopup();
    // 3. Silent: the menu is not initialised yet, so the handlers write without a sound.
    if (ToggleNarration) ToggleNarration->setValue(_useNarration);
    if (ToggleSoundFX) ToggleSoundFX->setValue(_useSoundEffects);
    if (ToggleMusic) ToggleMusic->setValue(_useMusic);
    // 4-5.
    UpdateLanguageWarning(SelectedCode(PopupLanguage.get()).value_or(stored));
    // Started last, once every control has its value, so the flag turns true only after the
    // filling is over.
    StartCoroutine(CoroutineMarkInitialized());
}

// Also called at the end of a language change, because the item texts are translated when they are
// added and would otherwise stay in the old language. The data of each item is the untranslated
// key, so the stored choice does not depend on the language.
void MenuOptions::InitializeFontPopup() {
    const std::string font = QorPlayerPrefs::GetString(kPrefFont, PersistantGameObject::kDefaultTextSize);
    if (Qor_UIPopupList* popup = PopupFont.get()) {
        popup->Clear();
        for (std::string_view code : s_AllFontCodes)
            popup->AddItem(engine::ui::Localization::Get(code), std::string(code));
        popup->setValue(engine::ui::Localization::Get(font));
    }
    if (engine::ui::UILabel* label = LabelSelectedFont.get()) label->setText(engine::ui::Localization::Get(font));
}

engine::Routine MenuOptions::CoroutineMarkInitialized() {
    // Waiting for the end of the frame, and not just for the end of InitializeMenu, also covers
    // change handlers that run later in the same frame.
    co_await engine::EndOfFrame{};
    _initialized = true;
}

// --- switches and text size ---

void MenuOptions::OnToggleChanged(engine::ui::UIToggle* toggle, bool& flag, const char* key) {
    // The three switches share this path; the reference lets it update the caller's own flag, and
    // a switch missing from the scene leaves both flag and preference alone.
    if (!toggle) return;
    flag = toggle->value();
    if (_initialized) AudioController::PlaySound(SoundID::UI_SoftButton);
    QorPlayerPrefs::SetBool(key, flag);
}

void MenuOptions::OnToggleNarrationChanged() { OnToggleChanged(ToggleNarration.get(), _useNarration, kPrefNarration); }
void MenuOptions::OnToggleSoundFxChanged() { OnToggleChanged(ToggleSoundFX.get(), _useSoundEffects, kPrefSoundFX); }

void MenuOptions::OnToggleMusicChanged() {
    // Checked here as well, so that without the switch the volume is not touched either.
    if (!ToggleMusic) return;
    OnToggleChanged(ToggleMusic.get(), _useMusic, kPrefMusic);
    AudioController::SetBGVolume(_useMusic ? 1.0f : 0.0f);
}

void MenuOptions::OnPopupFontChanged() {
    const std::optional<std::string> code = SelectedCode(PopupFont.get());
    // An item without a code, or no list at all, changes nothing.
    if (!code) return;
    QorPlayerPrefs::SetString(kPrefFont, *code);
    if (engine::ui::UILabel* label = LabelSelectedFont.get()) label->setText(engine::ui::Localization::Get(*code));
    if (PersistantGameObject* root = PersistantGameObject::Instance()) root->ContollerSetTextSize(*code);
}

// --- language ---

void MenuOptions::OnPopupLanguageChanged() {
    const std::optional<std::string> code = SelectedCode(PopupLanguage.get());
    // Choosing the language already in use is no change. This also stops a selection made while
    // the list is being filled from asking for confirmation, as long as it matches the stored
    // code.
    if (!code || *code == StoredLanguage()) return;
    _pendingLanguageCode = code;
    // The default language skips both warning and dialog and goes straight to the confirmed path,
    // which needs the pending code set above.
    if (*code == PersistantGameObject::kDefaultLanguage) {
        OnLanguageChangeConfirmed();
        return;
    }
    UpdateLanguageWarning(*code);
    if (DialogLanguageConfirm) DialogLanguageConfirm->SetActive(true);
}

// One scenario without texts for the language is enough: if two of three support it, the warning
// still shows. Without a database nothing is known to be lacking and the label is hidden.
void MenuOptions::UpdateLanguageWarning(const std::string& languageCode) {
    engine::ui::UILabel* label = LabelLanguageWarning.get();
    if (!label) return;
    bool lacking = false;
    if (const VorDatabase* db = VorDBManager::DB())
        for (const ::Scenario* scenario : db->GetAvailableScenarios(false))
            if (scenario && !scenario->IsLanguageTextSupported(languageCode)) lacking = true;
    label->gameObject()->SetActive(lacking);
}

void MenuOptions::OnLanguageChangeConfirmed() {
    // The pending code is the proof that a choice is waiting; after a cancel or a finished change
    // a confirm does nothing.
    if (!_pendingLanguageCode) return;
    if (engine::ui::UILabel* label = LabelSelectedLanguage.get())
        label->setText(GetLanguageLabelForCode(*_pendingLanguageCode).value_or(""));
    StartCoroutine(CoroutineChangeLanguage(*_pendingLanguageCode));
}

void MenuOptions::OnLanguageChangeCanceled() {
    // Nothing has been stored or loaded at this point, so dropping the pending code is enough to
    // keep the current language.
    _pendingLanguageCode.reset();
    if (DialogLanguageConfirm) DialogLanguageConfirm->SetActive(false);
}

// The code is taken by value because the coroutine outlives the call and resets the pending code
// it was copied from. Texts are loaded before the toolkit switches language, and labels are
// refreshed after that, so they find the new texts.
engine::Routine MenuOptions::CoroutineChangeLanguage(std::string newLanguageCode) {
    PersistantGameObject* root = PersistantGameObject::Instance();
    // 1-2. The interface texts of the language, and in a game the scenario's when it has them.
    if (root) co_await root->CoroutineLoadMainLocalization(newLanguageCode, true);
    // Read after the first wait, so it is the scenario current at that moment and not the one from
    // when the change began.
    const ::Scenario* scenario = GameData::Scenario();
    if (root && GameController::Instance() && scenario && scenario->IsLanguageTextSupported(newLanguageCode))
        co_await root->CoroutineLoadScenarioLocalization(scenario->NameKey(), newLanguageCode);
    // 3. A language without a column shows English (the toolkit warns), stored as chosen.
    engine::ui::Localization::SetLanguage(GetWidgetLanguageForCode(newLanguageCode).value_or(""));
    // 4.
    StartCoroutine(CoroutineUpdateLabels(newLanguageCode));
    // 5. English comes with the application; other languages from the server.
    if (auto bundles = Vor_AssetLoader::GetAllLanguageSpecificAssetBundleNames(newLanguageCode))
        Vor_AssetLoader::StartBackgroundDownloading(std::move(bundles),
                                                    newLanguageCode == PersistantGameObject::kDefaultLanguage);
    // 6-8.
    _pendingLanguageCode.reset();
    // The dialog stays open while the texts load, and Hide refuses to close the menu as long as it
    // is active.
    if (DialogLanguageConfirm) DialogLanguageConfirm->SetActive(false);
    // Until this write the old language still counts as the stored one, so a change that does not
    // get this far leaves the preference as it was.
    QorPlayerPrefs::SetString(kPrefLanguage, newLanguageCode);
    InitializeFontPopup();
}

engine::Routine MenuOptions::CoroutineUpdateLabels(std::string languageCode) {
    UIRootLocalization::LocalizeAllLabels();
    UIRootLocalization::LocalizeAllTextures(languageCode);
    // The message log is reloaded only with a running game and a scenario; the title scene has
    // neither to rebuild it for.
    if (GameController::Instance() && GameData::Scenario())
        MasterMessageCache::Reload(MasterMessageCache::kFilePath());
    co_await engine::NextFrame{};
}

void MenuOptions::OnGraphicsButtonClicked() {
    if (DialogGraphicSettings) DialogGraphicSettings->Show(true);
}

}  // namespace Qor::Common
