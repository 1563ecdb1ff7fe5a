/*
 * Converts between Language values, their saved names and the hyphenated codes of XLIFF files, and
 * reads the target language out of such a file. One name table, indexed by the enumeration's
 * numeric value, serves both directions, so every conversion ends there. Text that matches no name
 * becomes unknown, and so does a document that cannot be read or parsed, so callers have one
 * failure value to test.
 */
#include "services/foundation/Foundation/Localization/Language.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/core/Files.h"
#include "services/foundation/Foundation/Localization/detail/XliffXml.h"

namespace VelmoraNet::Foundation {
namespace {

// The position is the enumeration value: kNames[6] is "fr_FR" because fr_FR is 6. A new language
// needs its name at its own position and a larger size here and in AllLanguages.
constexpr std::array<const char*, 15> kNames = {"unknown", "zh_CN", "zh_CHS", "zh_CHT", "nl_NL",
                                                 "en_US",   "fr_FR", "de_DE",  "it_IT",  "ja_JP",
                                                 "ko_KR",   "pt_PT", "ru_RU",  "es_ES",  "sv_SE"};

}  // namespace

const std::array<Language, 15>& AllLanguages() {
    static const std::array<Language, 15> kAll = [] {
        std::array<Language, 15> all{};
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<Language>(i);
        return all;
    }();
    return kAll;
}

const char* LanguageName(Language language) {
    // A negative value turns into a huge index here, so the one upper bound check covers both
    // ends.
    const auto i = static_cast<std::size_t>(language);
    return i < kNames.size() ? kNames[i] : kNames[0];
}

// "unknown" is in the table too, so that text gives Language::unknown, while none means the text
// matches no name.
std::optional<Language> LanguageFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<Language>(i);
    return std::nullopt;
}

std::string LanguageHelper::ToXsdLanguage(Language language) {
    std::string code = LanguageName(language);
    std::replace(code.begin(), code.end(), '_', '-');
    return code;
}

Language LanguageHelper::LanguageFromXsdLanguage(std::optional<std::string_view> text) {
    if (!text || text->empty()) return Language::unknown;
    // "fr-FR" becomes "fr_FR" and matches; "fr" or "fr-fr" matches nothing and gives unknown.
    std::string name(*text);
    std::replace(name.begin(), name.end(), '-', '_');
    return LanguageFromName(name).value_or(Language::unknown);
}

Language XliffUtility::GetXliffTargetLangFromXml(std::string_view xml) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size())) return Language::unknown;
    const pugi::xml_attribute target = detail::FirstElement(document, "file").attribute("target-language");
    return LanguageHelper::LanguageFromXsdLanguage(target ? std::optional<std::string_view>(target.value())
                                                          : std::nullopt);
}

Language XliffUtility::GetXliffTargetLang(const std::filesystem::path& path) {
    auto text = engine::files::ReadText(path);
    return text ? GetXliffTargetLangFromXml(text.value()) : Language::unknown;
}

}  // namespace VelmoraNet::Foundation
