#pragma once
// Stands for the options menu until the front end lands: its language table, by which the
// start-up chain turns a language code into the widget toolkit's language name, and its opening
// from the HUD (the menu's object is activated). The menu itself (language and text-size lists,
// sound switches, graphics dialog) comes with it.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class MenuOptions : public engine::Behaviour {
public:
    /// Opens the menu.
    void Show() { gameObject()->SetActive(true); }

    static constexpr std::size_t kLanguageCount = 15;
    /// Index i of one table belongs to index i of the other. Czech is "cz", not "cs".
    static constexpr std::array<std::string_view, kLanguageCount> s_AllLanguageCodes{
        "en", "zh", "de", "es", "fr", "it", "ja", "pl", "pt", "cz", "ru", "ko", "th", "uk", "hu"};
    /// The toolkit's language names: the column names of the CSV texts.
    static constexpr std::array<std::string_view, kLanguageCount> s_AllWidgetLanguages{
        "English", "Chinese",   "German",  "Spanish", "French", "Italian", "Japanese",  "Polish",
        "Portuguese", "Czech", "Russian", "Korean",  "Thai",   "Ukrainian", "Hungarian"};

    /// The toolkit's language name of the code; nullopt for a code not in the table.
    static std::optional<std::string> GetWidgetLanguageForCode(std::string_view languageCode) {
        for (std::size_t i = 0; i < kLanguageCount; ++i)
            if (s_AllLanguageCodes[i] == languageCode) return std::string(s_AllWidgetLanguages[i]);
        return std::nullopt;
    }
};
