#pragma once
// The services' own interface texts: reads the XLIFF files under the built-in resource folder
// "Localization/" (one target language a file), chooses the app's language (saved choice, else
// the system language, else English), merges the files of that language and answers a text for
// each key. A language without files falls back to the en-US files. Independent of the game's
// language. Owned by the services root, initialised when the root starts. Main thread.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "services/foundation/Foundation/CoreServices.h"
#include "services/foundation/Foundation/Localization/Language.h"
#include "services/foundation/Foundation/Localization/LocalizationDataModel.h"

namespace VelmoraNet::Foundation {

class LocalizationManager final : public CoreService {
public:
    using Language = Foundation::Language;

    static constexpr const char* _kModuleName = "LocalizationManager";
    static constexpr const char* _kCurrentLanguagePreferenceKey = "CurrentLanguage";
    static constexpr Language _kDefaultLanguage = Language::en_US;
    /// The built-in resource folder of the XLIFF files.
    static constexpr const char* kResourceFolder = "Localization";

    /// Registers the manager with the services root, with the languages the app offers.
    static void RegisterWithRoot(std::vector<Language> supportedLanguages = {Language::en_US});

    /// An absent list is an empty one. Logs "Supported Languages: ..." at Info.
    explicit LocalizationManager(std::optional<std::vector<Language>> supportedLanguages);

    /// Loads the files, chooses the language (unless one is chosen), loads its texts, then raises
    /// LocalizationManagerInitializedEvent and OnLanguageChanged.
    void Init();
    void OnRootStart() override { Init(); }

    /// The chosen language; en_US before one is chosen.
    Language CurrentLanguage() const { return _currentLanguage.value_or(_kDefaultLanguage); }
    /// A language outside the supported list becomes en_US (with a Warning). Saves the choice,
    /// reloads the texts (also when unchanged) and raises OnLanguageChanged.
    void SetCurrentLanguage(Language language);
    std::string CurrentLanguageCode() const { return GetLanguageCode(CurrentLanguage()); }
    static std::string DefaultLanguageCode() { return "en"; }
    static Language DefaultLanguage() { return _kDefaultLanguage; }
    const std::vector<Language>& SupportedLanguages() const { return _supportedLanguages; }

    /// The text of the key; the key itself before the texts are loaded (no log) or when the key is
    /// not defined (with a Warning).
    std::string GetLocalizedText(const std::string& key) const;
    /// Loaded, not on the en-US fallback, and the key is defined.
    bool HasTranslationInCurrentLanguage(const std::string& key) const;
    bool IsReady() const { return _ready; }

    /// The first two letters of the language's name: "fr" for fr_FR.
    static std::string GetLanguageCode(Language language);
    /// For account records: en_US for a missing, blank or other than 2- or 5-letter text; the
    /// language of exactly that name; else the first whose name starts with it ("fr" gives fr_FR);
    /// else en_US.
    static Language GetLanguageFromString(std::optional<std::string_view> text);
    /// The language of a system language as the host names it ("French"), or none.
    static std::optional<Language> LanguageOfSystemLanguage(std::string_view systemLanguage);

    engine::Event<LocalizationManager&> OnLanguageChanged;
    engine::Event<> LocalizationManagerInitializedEvent;

    /// A well-formed text resource under "Localization/".
    struct XliffFile {
        std::string path;  ///< resource path, e.g. "Localization/fr-FR.xlf"
        std::string text;
        Language language;  ///< its target language (unknown when it names none)
    };
    /// The files loaded by Init, by resource path.
    const std::vector<XliffFile>& XliffFiles() const { return xliffFiles; }

private:
    void LoadFiles();
    void ChooseLanguage();
    void LoadTexts();

    std::optional<Language> _currentLanguage;
    bool _useDefaultLanguage = false;
    std::vector<Language> _supportedLanguages;
    std::vector<XliffFile> xliffFiles;
    std::optional<std::unordered_map<std::string, std::string>> _keyToLocalizedText;
    bool _ready = false;
};

}  // namespace VelmoraNet::Foundation
