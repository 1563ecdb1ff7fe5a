/*
 * Loads an XLIFF text into a document tree and a key-to-text table, and keeps that table
 * searchable. The public creators differ in where the text comes from and what location they
 * record; all end in CreateModel, which parses the XML, settles the target language and then runs
 * Parse to fill the table. A model is handed out only with a known language. TranslationTable
 * pairs an ordered vector with a hash index of positions, and the two must change together.
 */
#include "services/foundation/Foundation/Localization/LocalizationDataModel.h"

#include "engine/assets/TextAsset.h"
#include "engine/core/Files.h"
#include "services/foundation/Foundation/Localization/detail/XliffXml.h"
#include "services/foundation/Foundation/VelmLogger.h"

namespace VelmoraNet::Foundation {

// ---------------------------------------------------------------- TranslationTable

const std::string* TranslationTable::Find(const std::string& key) const {
    // The index gives the position and the vector the text. The pointer leads into pairs_, so it
    // must not be kept across a change of the table.
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &pairs_[it->second].second;
}

bool TranslationTable::Set(const std::string& key, std::string text) {
    if (auto it = index_.find(key); it != index_.end()) {
        pairs_[it->second].second = std::move(text);
        return false;
    }
    // The size before the append is the position the new pair is about to take, so the index entry
    // has to be made first.
    index_.emplace(key, pairs_.size());
    pairs_.emplace_back(key, std::move(text));
    return true;
}

int TranslationTable::IndexOf(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? -1 : static_cast<int>(it->second);
}

// An index past the end is clamped and appends: with 3 pairs, index 9 inserts at 3. The pairs
// behind the new one shift by one, so their stored positions are stale until Reindex has run.
void TranslationTable::Insert(std::size_t index, Pair pair) {
    pairs_.insert(pairs_.begin() + static_cast<std::ptrdiff_t>(std::min(index, pairs_.size())), std::move(pair));
    Reindex();
}

void TranslationTable::RemoveAt(std::size_t index) {
    if (index >= pairs_.size()) return;
    pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(index));
    Reindex();
}

// The pair keeps its place and text; the index is rebuilt so that the old key is no longer found.
void TranslationTable::RenameAt(std::size_t index, std::string key) {
    if (index >= pairs_.size()) return;
    pairs_[index].first = std::move(key);
    Reindex();
}

void TranslationTable::Reindex() {
    index_.clear();
    for (std::size_t i = 0; i < pairs_.size(); ++i) index_.emplace(pairs_[i].first, i);  // first one wins
}

// ---------------------------------------------------------------- creation

std::unique_ptr<LocalizationDataModel> LocalizationDataModel::CreateModelFromTextAsset(
    const engine::assets::TextAsset& asset, std::string_view resourcePath) {
    // The name is used for error texts only. The location passed on is empty, so SaveModification
    // on such a model needs an explicit path.
    const std::string what = resourcePath.empty() ? asset.name() : std::string(resourcePath);
    return CreateModel(asset.text(), std::string(), what);
}

std::unique_ptr<LocalizationDataModel> LocalizationDataModel::CreateModelFromTextFile(
    const std::filesystem::path& path) {
    auto text = engine::files::ReadText(path);
    if (!text) {
        VelmLogger::Error(_kModuleName, "Unable to read the XLIFF file " + path.string() + ": " + text.error().message);
        return nullptr;
    }
    return CreateModel(text.value(), path.string(), path.string());
}

std::unique_ptr<LocalizationDataModel> LocalizationDataModel::CreateModelFromString(std::string_view xml) {
    return CreateModel(xml, std::string(), "(text)");
}

std::unique_ptr<LocalizationDataModel> LocalizationDataModel::CreateModel(std::string_view xml, std::string location,
                                                                          std::string_view what) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<LocalizationDataModel> model(new LocalizationDataModel());
    // pugixml parses its own copy of the buffer, so `xml` has to live only for this call.
    const pugi::xml_parse_result parsed = model->_xmlDocument.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        VelmLogger::Error(_kModuleName, detail::MalformedMessage(what, parsed));
        return nullptr;
    }
    model->_location = std::move(location);
    const pugi::xml_attribute attribute =
        detail::FirstElement(model->_xmlDocument, "file").attribute("target-language");
    model->_targetLanguage = LanguageHelper::LanguageFromXsdLanguage(
        attribute ? std::optional<std::string_view>(attribute.value()) : std::nullopt);
    // A missing attribute ends here as well; its value() is an empty string, so the message then
    // shows no language.
    if (model->_targetLanguage == Language::unknown) {
        VelmLogger::Error(_kModuleName, std::string("target-language ") + attribute.value() +
                                            " is not supported. Unable to use this file: " + model->_location);
        return nullptr;
    }
    // The returned copy is dropped; the call is made for the table it stores in the model.
    // isTranslationTool is still false at this point, so a tool that wants the waiting entries
    // must set it and call Parse again.
    model->Parse();
    return model;
}

// ---------------------------------------------------------------- parsing

std::optional<TranslationTable> LocalizationDataModel::Parse() {
    if (_targetLanguage == Language::unknown) return std::nullopt;
    // Parse may run more than once on a model; without this the waiting keys of the last run would
    // be listed twice.
    _keyNeedingTranslation.clear();
    TranslationTable table;
    const std::string code = LanguageHelper::ToXsdLanguage(_targetLanguage);
    const std::string languageName = LanguageName(_targetLanguage);
    const std::string& loc = _location;

    for (const pugi::xml_node& unit : detail::AllElements(_xmlDocument, "trans-unit")) {
        const pugi::xml_node source = unit.child("source");
        // Without a source there is no key to name in a warning, so the unit is passed over
        // silently.
        if (!source) continue;
        const std::string key = detail::InnerText(source);
        const pugi::xml_node target = unit.child("target");
        if (!target) {
            VelmLogger::Warning(_kModuleName, "No traduction have been found for the key: '" + key +
                                                  "' for the language: '" + languageName +
                                                  "'. Key will be ignored at runtime.\nFile: " + loc);
            continue;
        }
        const pugi::xml_attribute lang = target.attribute("xml:lang");
        if (!lang) {
            VelmLogger::Warning(_kModuleName, "The key: '" + key +
                                                  "' has a translation but not a target language associated. Key "
                                                  "will be ignored at runtime\nFile: " + loc);
            continue;
        }
        // Compared in the hyphenated form, "fr-FR". The state is looked at only when the languages
        // differ: in a French file, an "en-US" target marked "needs-translation" is waiting, while
        // one with another state is a mismatch.
        if (code != lang.value()) {
            const std::string state = target.attribute("state").value();
            const bool waiting = state == "needs-translation" || state == "needs-review-translation";
            if (waiting && isTranslationTool) {
                _keyNeedingTranslation.push_back(key);  // a tool keeps the entry to show it
            } else if (waiting) {
                VelmLogger::Warning(_kModuleName, "The key: '" + key +
                                                      "' is still waiting for being translated. Key will be ignored "
                                                      "at runtime\nFile: " + loc);
                continue;
            } else {
                VelmLogger::Warning(_kModuleName, "The key: '" + key + "' is defined for the following language: '" +
                                                      lang.value() +
                                                      "' which does not match the target language of the file : '" +
                                                      languageName + "'. Key will be ignored at runtime\nFile: " + loc);
                continue;
            }
        }
        // Only a warning: Set then replaces the text, so the last unit's text wins but stays at
        // the position of the first.
        if (table.Contains(key))
            VelmLogger::Warning(_kModuleName, "The key: " + key +
                                                  " is present more than one time in the file. The previous "
                                                  "translation will be overridden.");
        table.Set(key, detail::InnerText(target));
    }
    // The model's table is replaced only after the whole document has been read. The caller gets a
    // separate copy, so changes to it don't reach the model.
    _keyToTranslation = table;
    return table;
}

std::string LocalizationDataModel::GetFileName() const {
    return std::filesystem::path(_location).filename().string();
}

// AddTranslation and UpdateKey write this as a unit's id, so a different algorithm would no longer
// agree with the ids in files already saved. "a" gives "3826002220", and an empty key gives the
// start value, "2166136261".
std::string LocalizationDataModel::KeyHash(std::string_view key) {
    std::uint32_t hash = 2166136261u;  // 32-bit FNV-1a of the UTF-8 bytes
    for (const char c : key) {
        // char may be signed. Without the cast, byte 0xC3 would widen to 0xFFFFFFC3 and change the
        // upper bits too, giving other hashes on some platforms.
        hash ^= static_cast<std::uint8_t>(c);
        // Unsigned arithmetic wraps modulo 2^32, which the hash relies on.
        hash *= 16777619u;
    }
    return std::to_string(hash);
}

}  // namespace VelmoraNet::Foundation
