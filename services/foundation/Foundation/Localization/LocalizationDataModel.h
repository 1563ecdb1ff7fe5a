#pragma once
// The model of one XLIFF 1.2 file: its target language and its translations in document order,
// plus the editing and export operations of translation tools. One `target-language` a file;
// each `trans-unit` holds the key in `source` and the text in `target` (with `xml:lang`).

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "services/foundation/Foundation/Localization/Language.h"

namespace engine::assets {
class TextAsset;
}

namespace VelmoraNet::Foundation {

/// Key -> text pairs in document order, with lookup by key.
class TranslationTable {
public:
    using Pair = std::pair<std::string, std::string>;

    const std::vector<Pair>& pairs() const { return pairs_; }
    bool Contains(const std::string& key) const { return index_.count(key) != 0; }
    /// The text of the key, or null.
    const std::string* Find(const std::string& key) const;
    /// Adds a new key at the end, or replaces the text of a present one in place; true when new.
    bool Set(const std::string& key, std::string text);
    bool empty() const { return pairs_.empty(); }
    std::size_t size() const { return pairs_.size(); }

    /// Index of the key, or -1.
    int IndexOf(const std::string& key) const;
    void Insert(std::size_t index, Pair pair);
    void RemoveAt(std::size_t index);
    void RenameAt(std::size_t index, std::string key);

private:
    void Reindex();
    std::vector<Pair> pairs_;
    std::unordered_map<std::string, std::size_t> index_;
};

class LocalizationDataModel {
public:
    static constexpr const char* _kModuleName = "LocalizationDataModel";

    /// A built-in text resource; `resourcePath` names it in the error of a malformed file (its
    /// document location stays empty, as for every text loaded from resources).
    static std::unique_ptr<LocalizationDataModel> CreateModelFromTextAsset(const engine::assets::TextAsset& asset,
                                                                           std::string_view resourcePath = {});
    /// A file on disk; its path is the document's location.
    static std::unique_ptr<LocalizationDataModel> CreateModelFromTextFile(const std::filesystem::path& path);
    static std::unique_ptr<LocalizationDataModel> CreateModelFromString(std::string_view xml);
    /// Text that is not well-formed XML logs an Error naming `what` and gives none; so does a
    /// file whose language is unknown ("target-language ... is not supported. Unable to use this
    /// file: LOCATION").
    static std::unique_ptr<LocalizationDataModel> CreateModel(std::string_view xml, std::string location,
                                                              std::string_view what);

    /// The translations of the file's language, logging every entry left out; none when the
    /// language is unknown.
    std::optional<TranslationTable> Parse();

    const TranslationTable& KeyToTranslation() const { return _keyToTranslation; }
    Language TargetLanguage() const { return _targetLanguage; }
    const std::vector<std::string>& KeyNeedingTranslation() const { return _keyNeedingTranslation; }
    /// The file name of the document's location (empty for resources).
    std::string GetFileName() const;
    const std::string& GetUri() const { return _location; }

    /// Set by translation tools that work while the app is not running: keys waiting for
    /// translation are then recorded and kept, and successful edits take them off the list.
    bool isTranslationTool = false;

    // Editing, for translation tools. Each refusal logs a Warning and gives false.
    bool AddTranslation(Language targetLang, const std::string& key, const std::string& value);
    bool UpdateTargetLangTranslation(Language targetLang, const std::string& key, const std::string& value);
    bool RemoveTranslation(const std::string& key);
    bool UpdateKey(const std::string& oldKey, const std::string& newKey);
    void MoveKeyUp(const std::string& key);
    void MoveKeyDown(const std::string& key);
    /// Orders the units by key, ignoring case.
    void SortKeys();
    /// Writes the document to the path, or without one back to its own location; false when the
    /// language is unknown, there is nowhere to write, or the write fails.
    bool SaveModification(const std::filesystem::path& path = {});
    /// A copy for translators into `exportLanguage`: keys in alreadyTranslatedKeys get that text,
    /// every other unit with a target is marked "needs-translation".
    bool ExportFile(const std::filesystem::path& path, Language exportLanguage,
                    const std::map<std::string, std::string>& alreadyTranslatedKeys) const;
    /// The imported file with the translations of keys it lacks taken from the previous file;
    /// none when either cannot be loaded or their languages differ.
    static std::unique_ptr<LocalizationDataModel> CreateModelByMerging2Files(const std::filesystem::path& importedFile,
                                                                             const std::filesystem::path& previousFile);

    /// The decimal text that a new unit's `id` carries for a key.
    static std::string KeyHash(std::string_view key);

private:
    LocalizationDataModel() = default;
    pugi::xml_node FindUnit(const std::string& key) const;
    void Move(int sourceIndex, int destinationIndex);
    void Edited(const std::string& key);

    pugi::xml_document _xmlDocument;
    Language _targetLanguage = Language::unknown;
    TranslationTable _keyToTranslation;
    std::vector<std::string> _keyNeedingTranslation;
    std::string _location;
};

}  // namespace VelmoraNet::Foundation
