#pragma once
// MenuOptions: the options menu of the title scene and of the game screen (one template serves
// both). It offers the interface and scenario language, the message text size, three sound
// switches and the graphics dialog, and stores each choice at once as a preference. A language
// other than English asks first (with a warning when a scenario lacks its texts); the change
// merges the language's texts, relabels every interface root and, in a game, reloads the
// scenario's texts and the message log. Its static language table also serves start-up.
// Main thread only.

#include <any>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIToggle.h"
#include "framework/Common/Qor_UIPopupList.h"

namespace Qor::Vor {
class Vor_GraphicSettings;
}

namespace Qor::Common {

class MenuOptions : public engine::Behaviour {
public:
    static constexpr const char* kPrefLanguage = "PREF_LANGUAGE";
    static constexpr const char* kPrefNarration = "PREF_NARRATION";
    static constexpr const char* kPrefSoundFX = "PREF_SOUNDFX";
    static constexpr const char* kPrefMusic = "PREF_MUSIC";
    static constexpr const char* kPrefFont = "PREF_FONT";

    static constexpr std::size_t kLanguageCount = 15;
    /// Index i of one table belongs to index i of the others. Czech is "cz", not "cs".
    static constexpr std::array<std::string_view, kLanguageCount> s_AllLanguageCodes{
        "en", "zh", "de", "es", "fr", "it", "ja", "pl", "pt", "cz", "ru", "ko", "th", "uk", "hu"};
    /// The toolkit's language names: the column names of the CSV texts.
    static constexpr std::array<std::string_view, kLanguageCount> s_AllWidgetLanguages{
        "English", "Chinese",   "German",  "Spanish", "French", "Italian", "Japanese",  "Polish",
        "Portuguese", "Czech", "Russian", "Korean",  "Thai",   "Ukrainian", "Hungarian"};
    /// The languages' own names, shown in the list.
    static constexpr std::array<std::string_view, kLanguageCount> s_AllLanguageLabels{
        "English", "中文",    "Deutsch", "Español",  "Français", "Italiano",   "日本語", "Polski",
        "Português", "čeština", "русский", "한국어", "ไทย",      "українська", "magyar"};
    /// The text sizes; each code is also the key of its label.
    static constexpr std::array<std::string_view, 2> s_AllFontCodes{"UI_DEFAULT_TEXTSIZE", "UI_LARGE_TEXTSIZE"};

    static void Describe(engine::assets::TypeBuilder<MenuOptions>& t);

    /// The toolkit's language name of the code; nullopt for a code not in the table.
    static std::optional<std::string> GetWidgetLanguageForCode(std::string_view languageCode);
    /// The language's own name; nullopt for a code not in the table.
    static std::optional<std::string> GetLanguageLabelForCode(std::string_view languageCode);
    /// The pop-ups' filter: only items with data can be chosen.
    static bool IsItemSelectable(const std::any& data) { return data.has_value(); }

    /// Raised when the menu closes.
    engine::Event<> Finished;

    engine::Ref<Qor_UIPopupList> PopupLanguage;
    engine::Ref<Qor_UIPopupList> PopupFont;
    engine::Ref<engine::ui::UILabel> LabelSelectedLanguage;
    engine::Ref<engine::ui::UILabel> LabelSelectedFont;
    engine::Ref<engine::ui::UILabel> LabelOptionsTitle;
    engine::Ref<engine::ui::UIToggle> ToggleNarration;
    engine::Ref<engine::ui::UIToggle> ToggleSoundFX;
    engine::Ref<engine::ui::UIToggle> ToggleMusic;
    engine::Ref<engine::ui::UIButton> GraphicsButton;
    engine::Ref<engine::GameObject> DialogLanguageConfirm;
    engine::Ref<Qor::Vor::Vor_GraphicSettings> DialogGraphicSettings;
    engine::Ref<engine::ui::UILabel> LabelLanguageWarning;

    /// Opens the menu: the sound settings read again, the lists built, UI_Button1.
    void Show();
    /// Closes the menu and raises Finished; refused while a dialog or a list is open.
    void Hide();
    /// Reads the three sound switches; the music one sets the background volume.
    void LoadSettingsFromDisk();

    void OnToggleNarrationChanged();
    void OnToggleSoundFxChanged();
    void OnToggleMusicChanged();
    void OnPopupFontChanged();
    void OnPopupLanguageChanged();
    void OnLanguageChangeConfirmed();
    void OnLanguageChangeCanceled();
    void OnGraphicsButtonClicked();

    /// The language change, step by step; the preference is written last but one.
    engine::Routine CoroutineChangeLanguage(std::string newLanguageCode);
    /// Relabels every interface root for the language and, in a game, reloads the message log.
    static engine::Routine CoroutineUpdateLabels(std::string languageCode);

    const std::optional<std::string>& pendingLanguageCode() const { return _pendingLanguageCode; }
    bool initialized() const { return _initialized; }

private:
    void InitializeMenu();
    void InitializeFontPopup();
    void UpdateLanguageWarning(const std::string& languageCode);
    /// The switch's new value stored (and, once the menu is up, its sound).
    void OnToggleChanged(engine::ui::UIToggle* toggle, bool& flag, const char* key);
    engine::Routine CoroutineMarkInitialized();

    bool _useNarration = true;
    bool _useSoundEffects = true;
    bool _useMusic = true;
    bool _initialized = false;
    std::optional<std::string> _pendingLanguageCode;
};

}  // namespace Qor::Common

// Callers across the game name the menu without its namespace.
using Qor::Common::MenuOptions;
