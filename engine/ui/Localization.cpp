/*
 * Keeps one process-wide table of texts by key and language, and answers lookups from it. LoadCsv
 * merges rows into the table, mapping each file's columns to shared language indices, so files may
 * list their languages in different orders. SetLanguage moves the current name and index together,
 * then refreshes the labels and afterwards tells the listeners. Get reads through the cached index
 * and falls back to the default language, and Format passes its result on to FormatText.
 */
#include "engine/ui/Localization.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/ui/Csv.h"
#include "engine/ui/UILocalize.h"

namespace engine::ui {
namespace {

struct Table {
    std::vector<std::string> languages;
    std::unordered_map<std::string, std::vector<std::string>> texts;  ///< key -> text by language index
    std::string current{Localization::kDefaultLanguage};
    // Index of `current` in `languages`, or -1 while no table has that language. It must be looked
    // up again whenever either of them changes.
    int currentIndex = -1;
    Event<const std::string&> changed;
};

// Built on first use, so it is ready even for a caller that runs during static initialization.
Table& T() {
    static Table t;
    return t;
}

int IndexOf(std::string_view language) {
    const auto& langs = T().languages;
    const auto it = std::find(langs.begin(), langs.end(), language);
    return it == langs.end() ? -1 : static_cast<int>(it - langs.begin());
}

std::string Trim(std::string s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

/// Tables write line breaks as the two characters "\n".
std::string Unescape(std::string s) {
    // The search resumes after the line break just written, since two characters have become one
    // at `at`.
    for (std::size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1)) s.replace(at, 2, "\n");
    return s;
}

// Null stands for "no text here", which covers an unknown language (-1), an empty cell, and a key
// whose row was last resized before more languages were added.
const std::string* TextAt(const std::vector<std::string>& texts, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= texts.size() || texts[static_cast<std::size_t>(index)].empty())
        return nullptr;
    return &texts[static_cast<std::size_t>(index)];
}

}  // namespace

Result<void> Localization::LoadCsv(std::string_view text, std::string_view source) {
    auto rows = ParseCsv(text);
    if (!rows) return MakeError(std::string(source) + ": " + rows.error().message);
    if (rows->empty() || rows->front().size() < 2)
        return MakeError(std::string(source) + ": the first row must name the key column and at least one language");
    // Both refusals come before this point, so a refused file leaves the table untouched.
    Table& t = T();
    const CsvRow& header = rows->front();
    // With English and French already known as 0 and 1, the header "KEY,French,English" gives {-1,
    // 1, 0}. Columns left at -1, the key column and those with a blank name, are skipped below.
    std::vector<int> column(header.size(), -1);  // table language index of each column
    for (std::size_t c = 1; c < header.size(); ++c) {
        const std::string name = Trim(header[c]);
        if (name.empty()) continue;
        int index = IndexOf(name);
        if (index < 0) {
            // New languages go at the end, so the indices already used by stored texts stay valid.
            index = static_cast<int>(t.languages.size());
            t.languages.push_back(name);
        }
        column[c] = index;
    }
    for (std::size_t r = 1; r < rows->size(); ++r) {
        const CsvRow& row = (*rows)[r];
        const std::string key = row.empty() ? std::string() : Trim(row[0]);
        if (key.empty()) continue;
        auto& texts = t.texts[key];
        if (texts.size() < t.languages.size()) texts.resize(t.languages.size());
        // Stops at the shorter of row and header: missing cells keep the text they had, and
        // surplus cells are dropped.
        for (std::size_t c = 1; c < row.size() && c < column.size(); ++c)
            if (column[c] >= 0) texts[static_cast<std::size_t>(column[c])] = Unescape(row[c]);
    }
    // This file may have brought in the current language, whose index was -1 until now.
    t.currentIndex = IndexOf(t.current);
    return {};
}

const std::string& Localization::language() { return T().current; }
const std::vector<std::string>& Localization::knownLanguages() { return T().languages; }

void Localization::SetLanguage(std::string_view name) {
    Table& t = T();
    std::string chosen(name);
    if (IndexOf(chosen) < 0) {
        Log::Warning("Unknown language '" + chosen + "'; using " + std::string(kDefaultLanguage));
        chosen = std::string(kDefaultLanguage);
    }
    if (chosen == t.current) return;
    // Name and index change before anyone is told, so a Get made from a label or listener already
    // reads the new language.
    t.current = chosen;
    t.currentIndex = IndexOf(chosen);
    LocalizeAll();
    t.changed.Invoke(t.current);
}

bool Localization::Exists(std::string_view key) { return T().texts.contains(std::string(key)); }

std::string Localization::Get(std::string_view key) {
    const Table& t = T();
    const auto it = t.texts.find(std::string(key));
    if (it == t.texts.end()) {
        Log::Warning("Localization key not found: '" + std::string(key) + "' for language " + t.current);
        return std::string(key);
    }
    if (const std::string* s = TextAt(it->second, t.currentIndex)) return *s;
    // Looked up by name here because only the current language's index is cached. If this text is
    // empty too, the result is an empty string, not the key.
    if (const std::string* s = TextAt(it->second, IndexOf(kDefaultLanguage))) return *s;
    return {};
}

std::string Localization::FormatText(std::string_view text, const std::vector<std::string>& args) {
    auto formatted = FormatComposite(text, args);
    if (formatted) return std::move(formatted).value();
    Log::Warning("Bad text format \"" + std::string(text) + "\": " + formatted.error().message);
    return std::string(text);
}

std::string Localization::Format(std::string_view key, const std::vector<std::string>& args) {
    // For a missing key, Get returns the key itself, which is then formatted like any other text.
    return FormatText(Get(key), args);
}

Event<const std::string&>& Localization::languageChanged() { return T().changed; }

void Localization::LocalizeAll() {
    for (UILocalize* l : UILocalize::all()) l->Localize();
}

void Localization::Reset() {
    Table& t = T();
    t.languages.clear();
    t.texts.clear();
    t.current = std::string(kDefaultLanguage);
    t.currentIndex = -1;
}

}  // namespace engine::ui
