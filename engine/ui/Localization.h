#pragma once
// Text tables: keys with one text per language, merged from CSV files whose first row names the
// columns (the key column, then one column per language, e.g. "KEY,English,French"). A later
// table adds languages and keys and replaces the texts it gives again. The current language is
// chosen by name; lookups of a missing key warn and give the key back; texts with "{0}" to "{n}"
// are formatted without ever throwing: a bad format shows the text unformatted, with a warning.
// A language change re-localizes every label with a UILocalize and notifies the listeners.
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Format.h"
#include "engine/core/Result.h"

namespace engine::ui {

class Localization {
public:
    static constexpr std::string_view kDefaultLanguage = "English";

    /// Merges a CSV table; `source` names it in errors. A table that does not parse, or has no
    /// language column, is refused whole (nothing is merged).
    static Result<void> LoadCsv(std::string_view text, std::string_view source);

    /// The current language's name ("English" until one is chosen).
    static const std::string& language();
    /// Chooses the language by its column name. A name no table has falls back to English, with
    /// a warning. A change re-localizes the labels and notifies the listeners.
    static void SetLanguage(std::string_view name);
    /// The languages of the merged tables, in the order they first appeared.
    static const std::vector<std::string>& knownLanguages();

    static bool Exists(std::string_view key);
    /// The key's text in the current language (English where the current language has none).
    /// A missing key is warned about and given back as it is.
    static std::string Get(std::string_view key);
    /// Get, then composite formatting with the arguments.
    static std::string Format(std::string_view key, const std::vector<std::string>& args);
    template <class... A>
    static std::string FormatArgs(std::string_view key, const A&... args) {
        return Format(key, std::vector<std::string>{engine::ToText(args)...});
    }
    /// Composite formatting of a text that is already localized; on a bad format the text is
    /// given unformatted and a warning names it.
    static std::string FormatText(std::string_view text, const std::vector<std::string>& args);

    /// Raised after every language change, with the new language's name.
    static Event<const std::string&>& languageChanged();
    /// Re-localizes every enabled UILocalize now (as a language change does).
    static void LocalizeAll();

    /// Forgets every table and goes back to English (tests).
    static void Reset();
};

}  // namespace engine::ui
