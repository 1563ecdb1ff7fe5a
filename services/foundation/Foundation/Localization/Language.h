#pragma once
// The languages of the services' own texts, and their codes: the name is the saved form
// ("fr_FR"), the name with "-" for "_" the XLIFF form ("fr-FR").

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace VelmoraNet::Foundation {

enum class Language {
    unknown = 0,
    zh_CN = 1,
    zh_CHS = 2,
    zh_CHT = 3,
    nl_NL = 4,
    en_US = 5,  ///< the default
    fr_FR = 6,
    de_DE = 7,
    it_IT = 8,
    ja_JP = 9,
    ko_KR = 10,
    pt_PT = 11,
    ru_RU = 12,
    es_ES = 13,
    sv_SE = 14,
};

/// Every value in enumeration order, unknown first.
const std::array<Language, 15>& AllLanguages();
/// "fr_FR"; "unknown" for unknown (and for a value outside the enumeration).
const char* LanguageName(Language language);
/// The language of exactly that name (case-sensitive), or none.
std::optional<Language> LanguageFromName(std::string_view name);

class LanguageHelper {
public:
    /// The name with every "_" replaced by "-": "fr-FR".
    static std::string ToXsdLanguage(Language language);
    /// unknown for a missing or empty text; otherwise "-" read as "_" and taken as an exact name.
    static Language LanguageFromXsdLanguage(std::optional<std::string_view> text);
};

class XliffUtility {
public:
    /// The language of the first `file` element's `target-language`; unknown when it names none or
    /// the text is not well-formed XML.
    static Language GetXliffTargetLangFromXml(std::string_view xml);
    /// The same for a file on disk (unknown when it cannot be read).
    static Language GetXliffTargetLang(const std::filesystem::path& path);
};

}  // namespace VelmoraNet::Foundation
