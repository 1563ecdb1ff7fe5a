/*
 * Turns the XLIFF resources into one key-to-text map for the current language and announces each
 * reload. Init runs the steps in a fixed order: LoadFiles keeps the well-formed files with their
 * target language, ChooseLanguage settles the language, and LoadTexts merges the files of that
 * language into the map the lookups read. SetCurrentLanguage repeats only the merge, over file
 * texts kept in memory, so a switch reads no resource again. _ready guards the map: the lookups
 * touch it only while the flag is true.
 */
#include "services/foundation/Foundation/Localization/LocalizationManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>

#include <pugixml.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Application.h"
#include "services/foundation/Foundation/CoreApplicationPlugins.h"
#include "services/foundation/Foundation/KeyValueStore/KeyValueStore.h"
#include "services/foundation/Foundation/Localization/detail/XliffXml.h"
#include "services/foundation/Foundation/VelmLogger.h"

namespace VelmoraNet::Foundation {
namespace {

// The host's system-language names and the languages they stand for.
const std::map<std::string, Language, std::less<>>& SystemLanguages() {
    // Built at the first call and shared afterwards. The transparent comparator lets find take a
    // string_view without building a string.
    static const std::map<std::string, Language, std::less<>> kTable = {
        {"Chinese", Language::zh_CN},    {"ChineseSimplified", Language::zh_CHS},
        {"ChineseTraditional", Language::zh_CHT}, {"Dutch", Language::nl_NL},
        {"English", Language::en_US},    {"French", Language::fr_FR},
        {"German", Language::de_DE},     {"Italian", Language::it_IT},
        {"Japanese", Language::ja_JP},   {"Korean", Language::ko_KR},
        {"Portuguese", Language::pt_PT}, {"Russian", Language::ru_RU},
        {"Spanish", Language::es_ES},    {"Swedish", Language::sv_SE}};
    return kTable;
}

bool IsBlank(std::string_view text) {
    // The unsigned char parameter matters: isspace is undefined for negative values, which bytes
    // above 127 can be as plain char. An empty text counts as blank.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Every file below the folder, by resource path: a fixed order, since the order decides which of
// two files of one language wins a shared key.
std::vector<std::string> ResourcePathsUnder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    const fs::path root = engine::assets::Resources::Root() / folder;
    std::error_code ec;
    // A missing folder gives an empty list, not an exception.
    if (!fs::is_directory(root, ec)) return paths;
    // A failing step is reported in ec instead of thrown; the walk then ends and the paths found
    // so far are still returned.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) paths.push_back(folder + "/" + fs::relative(it->path(), root, ec).generic_string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

void LocalizationManager::RegisterWithRoot(std::vector<Language> supportedLanguages) {
    CoreApplicationPlugins::RegisterService<LocalizationManager>(
        ServiceSlot::LocalizationManager, [supportedLanguages](CoreApplication&) {
            // The factory holds its own copy of the list, since the parameter is gone once
            // RegisterWithRoot returns.
            return std::make_unique<LocalizationManager>(supportedLanguages);
        });
}

LocalizationManager::LocalizationManager(std::optional<std::vector<Language>> supportedLanguages)
    : _supportedLanguages(std::move(supportedLanguages).value_or(std::vector<Language>{})) {
    std::string names;
    for (const Language l : _supportedLanguages) names += (names.empty() ? "" : ", ") + std::string(LanguageName(l));
    VelmLogger::Info(_kModuleName, "Supported Languages: " + names);
}

// The events come last so that their handlers can already look up texts.
void LocalizationManager::Init() {
    LoadFiles();
    ChooseLanguage();
    LoadTexts();
    LocalizationManagerInitializedEvent.Invoke();
    // A label enabled before the texts were loaded shows its bare key; this event makes it ask
    // again.
    OnLanguageChanged.Invoke(*this);
}

void LocalizationManager::LoadFiles() {
    // Starting empty keeps a second Init from listing each file twice.
    xliffFiles.clear();
    for (const std::string& path : ResourcePathsUnder(kResourceFolder)) {
        auto asset = engine::assets::Resources::TryLoad<engine::assets::TextAsset>(path);
        if (!asset) {
            VelmLogger::Error(_kModuleName, "Unable to read the XLIFF file " + path + ": " + asset.error().message);
            continue;
        }
        std::string text(asset.value()->text());
        // A broken file is named and left out; the other files (and languages) still load.
        pugi::xml_document document;
        // The parse is only a check and its document is dropped; LoadTexts hands the raw text to
        // the data model later.
        if (const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size()); !parsed) {
            VelmLogger::Error(_kModuleName, detail::MalformedMessage(path, parsed));
            continue;
        }
        // Read before the next line moves the text into the list.
        const Language language = XliffUtility::GetXliffTargetLangFromXml(text);
        xliffFiles.push_back({path, std::move(text), language});
    }
}

// Takes the first source that yields a language: one already set, the saved one, the system's,
// then en_US. Nothing is stored here, so without a saved choice the system language is asked again
// at the next start.
void LocalizationManager::ChooseLanguage() {
    // A language set before Init, or kept from an earlier Init, wins over the saved one.
    if (_currentLanguage) return;
    const std::string saved = KeyValueStore::GetString(_kCurrentLanguagePreferenceKey);
    // "unknown" names no language: taken as nothing saved, it would leave the texts without one.
    if (!saved.empty() && LanguageFromName(saved) != Language::unknown) {
        VelmLogger::Info(_kModuleName, "Using saved language preference: " + saved);
        // A saved name that matches no language gives an empty optional, which differs from
        // unknown and so gets here. It becomes en_US, and the system language is not asked.
        _currentLanguage = LanguageFromName(saved).value_or(_kDefaultLanguage);
        return;
    }
    VelmLogger::Warning(_kModuleName, std::string_view("No saved language preference found in the preference store"));
    const std::string system = engine::Application::systemLanguage();
    if (const auto language = LanguageOfSystemLanguage(system)) {
        VelmLogger::Info(_kModuleName, std::string("Using system language: ") + LanguageName(*language));
        _currentLanguage = *language;
        return;
    }
    VelmLogger::Warning(_kModuleName, "System language is not supported: " + system);
    VelmLogger::Warning(_kModuleName, std::string("Couldn't detect language, falling back on default: ") +
                                          LanguageName(_kDefaultLanguage));
    _currentLanguage = _kDefaultLanguage;
}

void LocalizationManager::SetCurrentLanguage(Language language) {
    // With {en_US} supported, asking for fr_FR switches to and saves en_US. An empty list turns
    // every request into en_US.
    if (std::find(_supportedLanguages.begin(), _supportedLanguages.end(), language) == _supportedLanguages.end()) {
        VelmLogger::Warning(_kModuleName, std::string(LanguageName(language)) +
                                              " is not part of supported languages (Check CoreApplication > "
                                              "Supported Languages). Fall back to default: " +
                                              LanguageName(_kDefaultLanguage));
        language = _kDefaultLanguage;
    }
    _currentLanguage = language;
    VelmLogger::Info(_kModuleName, std::string("Save language preference: ") + LanguageName(language));
    KeyValueStore::SetString(_kCurrentLanguagePreferenceKey, LanguageName(language));
    KeyValueStore::Save();
    // Must follow the assignment of _currentLanguage, which LoadTexts reads, and precede the
    // event, whose handlers fetch the new texts.
    LoadTexts();
    OnLanguageChanged.Invoke(*this);
}

void LocalizationManager::LoadTexts() {
    // Cleared first, so if no file yields a model the lookups answer with the key instead of texts
    // of the previous language.
    _ready = false;
    _keyToLocalizedText.reset();
    const Language current = CurrentLanguage();
    // The pointers lead into xliffFiles and hold only while that list is unchanged; they are not
    // kept beyond this call.
    auto select = [this](Language language) {
        std::vector<const XliffFile*> out;
        for (const XliffFile& f : xliffFiles)
            if (f.language == language) out.push_back(&f);
        return out;
    };
    std::vector<const XliffFile*> selected = select(current);
    _useDefaultLanguage = false;
    if (selected.empty()) {
        // _currentLanguage keeps the requested language; only this flag records that the texts are
        // English. It is also set when the current language is en_US itself and has no files.
        _useDefaultLanguage = true;
        selected = select(_kDefaultLanguage);
        VelmLogger::Warning(_kModuleName, std::string("No translation file for the language: ") + LanguageName(current) +
                                              " has been found, English (en-US) will be used instead");
    }
    for (const XliffFile* file : selected) {
        auto model = LocalizationDataModel::CreateModel(file->text, std::string(), file->path);
        if (!model) continue;
        const TranslationTable& table = model->KeyToTranslation();
        // The first file that gives a model creates the map, even if its table is empty; later
        // files only add to it.
        if (!_keyToLocalizedText) {
            _keyToLocalizedText.emplace();
            for (const auto& [key, text] : table.pairs()) _keyToLocalizedText->emplace(key, text);
            continue;
        }
        // Collected before the merge below, after which every key of this file would look shared.
        std::vector<std::string> shared;
        for (const auto& [key, text] : table.pairs())
            if (_keyToLocalizedText->count(key)) shared.push_back(key);
        if (!shared.empty()) {
            VelmLogger::Warning(_kModuleName,
                                std::string_view("2 files managing the same \"target-language\" have duplicated keys. Keys are"));
            for (const std::string& key : shared) VelmLogger::Warning(_kModuleName, key);
        }
        // If a.xlf and b.xlf both define key k, a.xlf comes first in path order and its text for k
        // is kept.
        for (const auto& [key, text] : table.pairs()) _keyToLocalizedText->emplace(key, text);  // present keys stay
    }
    // True once one file gave a model, so a key missing from an empty table is logged as undefined
    // rather than passed over silently.
    _ready = _keyToLocalizedText.has_value();
}

std::string LocalizationManager::GetLocalizedText(const std::string& key) const {
    // Tested before the map is dereferenced, as the optional may be empty until then.
    if (!_ready) return key;
    if (auto it = _keyToLocalizedText->find(key); it != _keyToLocalizedText->end()) return it->second;
    VelmLogger::Warning(_kModuleName, "The key: \"" + key +
                                          "\" is not defined in the .xliff file and therefore doesn't have any "
                                          "localization");
    return key;
}

bool LocalizationManager::HasTranslationInCurrentLanguage(const std::string& key) const {
    // The order of the tests keeps the empty optional untouched. On the English fallback this is
    // false even for keys that GetLocalizedText can answer.
    return _ready && !_useDefaultLanguage && _keyToLocalizedText->count(key) != 0;
}

std::string LocalizationManager::GetLanguageCode(Language language) {
    return std::string(LanguageName(language)).substr(0, 2);
}

Language LocalizationManager::GetLanguageFromString(std::optional<std::string_view> text) {
    // The null test must come first, since the others dereference the optional.
    if (!text || IsBlank(*text) || (text->size() != 2 && text->size() != 5)) return _kDefaultLanguage;
    // An exact name goes first, so that a longer name sharing its beginning cannot take its place.
    if (const auto exact = LanguageFromName(*text)) return *exact;
    // A code shared by several languages, such as zh, goes to the first of them in AllLanguages
    // order. The comparison is case-sensitive.
    for (const Language language : AllLanguages())
        if (std::string_view(LanguageName(language)).starts_with(*text)) return language;
    return _kDefaultLanguage;
}

std::optional<Language> LocalizationManager::LanguageOfSystemLanguage(std::string_view systemLanguage) {
    const auto& table = SystemLanguages();
    // Matches the whole name with its case: "French" gives fr_FR, "french" gives none.
    auto it = table.find(systemLanguage);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

}  // namespace VelmoraNet::Foundation
