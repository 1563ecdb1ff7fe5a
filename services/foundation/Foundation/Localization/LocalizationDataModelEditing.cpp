// The editing and export operations of LocalizationDataModel, for translation tools.

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/core/Files.h"
#include "services/foundation/Foundation/Localization/LocalizationDataModel.h"
#include "services/foundation/Foundation/Localization/detail/XliffXml.h"
#include "services/foundation/Foundation/VelmLogger.h"

namespace VelmoraNet::Foundation {
namespace {

constexpr const char* kModule = LocalizationDataModel::_kModuleName;

std::string Quoted(const std::string& key) {
    return "\"" + key + "\"";
}

// Reuses an attribute that is already there, so the name never appears twice on the element. The
// node is a pugixml handle passed by value, and the change lands in the document behind it.
void SetAttribute(pugi::xml_node node, const char* name, const std::string& value) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) a = node.append_attribute(name);
    a.set_value(value.c_str());
}

// A null `before` appends the target as the unit's last child. The value is stored as plain text;
// pugixml escapes characters such as "<" and "&" when the document is saved.
pugi::xml_node NewTarget(pugi::xml_node unit, pugi::xml_node before, const std::string& code,
                         const std::string& value) {
    pugi::xml_node target = before ? unit.insert_child_before("target", before) : unit.append_child("target");
    target.append_attribute("xml:lang").set_value(code.c_str());
    target.append_child(pugi::node_pcdata).set_value(value.c_str());
    return target;
}

// The document is first serialised in memory, so the file is touched by a single call, whose
// failure becomes a Warning and false.
bool WriteDocument(const pugi::xml_document& document, const std::filesystem::path& path) {
    std::ostringstream out;
    document.save(out, "  ");
    auto written = engine::files::WriteFileAtomic(path, out.str());
    if (!written) {
        VelmLogger::Warning(kModule, "Unable to write " + path.string() + ": " + written.error().message);
        return false;
    }
    return true;
}

// Compares byte by byte, so letters that take several bytes in UTF-8 are not folded as letters.
// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF. "Apple" and "apple" count as equal here.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

}  // namespace

// Walks the units in document order and returns the first whose source text equals the key, or a
// null node, which tests as false. It searches the document and not the table, so it also finds
// units that Parse left out.
pugi::xml_node LocalizationDataModel::FindUnit(const std::string& key) const {
    for (const pugi::xml_node& unit : detail::AllElements(_xmlDocument, "trans-unit")) {
        const pugi::xml_node source = unit.child("source");
        if (source && detail::InnerText(source) == key) return unit;
    }
    return {};
}

void LocalizationDataModel::Edited(const std::string& key) {
    if (isTranslationTool) std::erase(_keyNeedingTranslation, key);
}

// Every refusal comes before the first change, so a false result leaves both document and table as
// they were.
bool LocalizationDataModel::AddTranslation(Language targetLang, const std::string& key, const std::string& value) {
    if (targetLang != _targetLanguage) {
        VelmLogger::Warning(kModule, "Unable to create the translation for the keyword: " + Quoted(key) +
                                         ": the chosen _targetLang does not match with the file target lang");
        return false;
    }
    pugi::xml_node unit = FindUnit(key);
    // Only a unit that has a target counts as existing. One with a source alone, which Parse
    // skips, is completed below instead of getting a second unit.
    if (unit && unit.child("target")) {
        VelmLogger::Warning(kModule, "Unable to create the translation for the keyword : " + Quoted(key) +
                                         " : this keyword already exists");
        return false;
    }
    if (!unit) {
        pugi::xml_node body = detail::FirstElement(_xmlDocument, "body");
        if (!body) {
            VelmLogger::Warning(kModule, "Unable to create the translation for the keyword : " + Quoted(key) +
                                             " : the file has no body");
            return false;
        }
        unit = body.append_child("trans-unit");
        unit.append_attribute("id").set_value(KeyHash(key).c_str());
        detail::SetInnerText(unit.append_child("source"), key);
    }
    // Document and table get the same text: SaveModification writes the first, while
    // KeyToTranslation shows the second.
    NewTarget(unit, {}, LanguageHelper::ToXsdLanguage(_targetLanguage), value);
    _keyToTranslation.Set(key, value);
    Edited(key);
    return true;
}

bool LocalizationDataModel::UpdateTargetLangTranslation(Language targetLang, const std::string& key,
                                                        const std::string& value) {
    const std::string refusal = "Unable to update the translation for the keyword : " + Quoted(key);
    if (targetLang != _targetLanguage) {
        VelmLogger::Warning(kModule, refusal + " : the chosen _targetLang does not match with the file target lang");
        return false;
    }
    pugi::xml_node unit = FindUnit(key);
    if (!unit) {
        VelmLogger::Warning(kModule, refusal + " : this keyword does not exist yet");
        return false;
    }
    pugi::xml_node old = unit.child("target");
    // A unit without a target is AddTranslation's case, not an update.
    if (!old) {
        VelmLogger::Warning(kModule, refusal + " : this keyword has no target field and you try to update it");
        return false;
    }
    // The old target is the anchor for the new one, so it can be removed only afterwards; this way
    // the target keeps its place among the unit's children. The new element carries just
    // `xml:lang`, so a "needs-translation" state goes away with the old one.
    NewTarget(unit, old, LanguageHelper::ToXsdLanguage(_targetLanguage), value);
    unit.remove_child(old);
    _keyToTranslation.Set(key, value);
    Edited(key);
    return true;
}

bool LocalizationDataModel::RemoveTranslation(const std::string& key) {
    pugi::xml_node unit = FindUnit(key);
    if (!unit) {
        VelmLogger::Warning(kModule, "Unable to remove the translation associated with the keyword : " + Quoted(key) +
                                         " : this keyword does not exist");
        return false;
    }
    // The unit's handle must not be used after this, since its node is gone.
    unit.parent().remove_child(unit);
    // A unit that Parse left out has no table entry; IndexOf then gives -1 and only the document
    // changes.
    if (const int at = _keyToTranslation.IndexOf(key); at >= 0) _keyToTranslation.RemoveAt(static_cast<std::size_t>(at));
    Edited(key);
    return true;
}

bool LocalizationDataModel::UpdateKey(const std::string& oldKey, const std::string& newKey) {
    pugi::xml_node unit = FindUnit(oldKey);
    if (!unit) {
        VelmLogger::Warning(kModule, "Unable to update the translation associated with the keyword : " +
                                         Quoted(oldKey) + " : this keyword does not exist");
        return false;
    }
    // The source is certain to exist, because FindUnit matches only units that have one.
    detail::SetInnerText(unit.child("source"), newKey);
    // The id follows the new key, but a unit that came without an id doesn't get one.
    if (pugi::xml_attribute id = unit.attribute("id")) id.set_value(KeyHash(newKey).c_str());
    if (const int at = _keyToTranslation.IndexOf(oldKey); at >= 0)
        _keyToTranslation.RenameAt(static_cast<std::size_t>(at), newKey);
    Edited(oldKey);
    return true;
}

// Move does the range check for both directions: the first key asks for Move(0, -1) and an absent
// one for Move(-1, -2), and both end in a Warning with nothing changed.
void LocalizationDataModel::MoveKeyUp(const std::string& key) {
    const int at = _keyToTranslation.IndexOf(key);
    Move(at, at - 1);
}

void LocalizationDataModel::MoveKeyDown(const std::string& key) {
    const int at = _keyToTranslation.IndexOf(key);
    Move(at, at + 1);
}

void LocalizationDataModel::SortKeys() {
    // A copy, because each Move below reorders the table that pairs() refers to.
    std::vector<TranslationTable::Pair> sorted = _keyToTranslation.pairs();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return LessIgnoringCase(a.first, b.first); });
    // Positions before i are already final, so each key moves up to i or stays. The source index
    // is looked up afresh because earlier moves shift it. For c, a, b: Move(1, 0) gives a, c, b;
    // Move(2, 1) gives a, b, c; Move(2, 2) does nothing.
    for (std::size_t i = 0; i < sorted.size(); ++i) Move(_keyToTranslation.IndexOf(sorted[i].first), static_cast<int>(i));
}

void LocalizationDataModel::Move(int sourceIndex, int destinationIndex) {
    if (sourceIndex == destinationIndex) return;
    // -1 for an empty table, so any two different indexes are refused there.
    const int last = static_cast<int>(_keyToTranslation.size()) - 1;
    if (sourceIndex < 0 || sourceIndex > last || destinationIndex < 0 || destinationIndex > last) {
        VelmLogger::Warning(kModule, "Index out of bounds sourceIdx: " + std::to_string(sourceIndex) +
                                         " destinationIdx: " + std::to_string(destinationIndex) + " [0.." +
                                         std::to_string(last) + "]");
        return;
    }
    const auto& pairs = _keyToTranslation.pairs();
    // Copies, not references: RemoveAt and Insert below shift the vector's elements.
    TranslationTable::Pair moved = pairs[static_cast<std::size_t>(sourceIndex)];
    const std::string destinationKey = pairs[static_cast<std::size_t>(destinationIndex)].first;
    VelmLogger::Warning(kModule, std::to_string(sourceIndex) + " " + moved.first + " - " +
                                     std::to_string(destinationIndex) + " " + destinationKey);
    // The indexes count table entries, and the document may hold units the table lacks, so both
    // places are found by key.
    pugi::xml_node unit = FindUnit(moved.first);
    pugi::xml_node anchor = FindUnit(destinationKey);
    if (unit && anchor) {
        // Moving down, the unit goes after its destination, so the document keeps the list's order.
        if (destinationIndex < sourceIndex)
            anchor.parent().insert_move_before(unit, anchor);
        else
            anchor.parent().insert_move_after(unit, anchor);
    }
    // With the pair taken out first, inserting at destinationIndex gives exactly that final
    // position both ways. For a, b, c, moving 0 to 2 leaves b, c and then b, c, a; moving 2 to 0
    // leaves a, b and then c, a, b.
    _keyToTranslation.RemoveAt(static_cast<std::size_t>(sourceIndex));
    _keyToTranslation.Insert(static_cast<std::size_t>(destinationIndex), std::move(moved));
}

bool LocalizationDataModel::SaveModification(const std::filesystem::path& path) {
    if (_targetLanguage == Language::unknown) return false;
    // A given path is used for this save only; the model's own location stays as it is. A model
    // made from a resource or a string has none, so without a path it gives false.
    const std::filesystem::path target = path.empty() ? std::filesystem::path(_location) : path;
    if (target.empty()) return false;
    return WriteDocument(_xmlDocument, target);
}

bool LocalizationDataModel::ExportFile(const std::filesystem::path& path, Language exportLanguage,
                                       const std::map<std::string, std::string>& alreadyTranslatedKeys) const {
    // All changes go into a deep copy, so the model's document keeps its language and texts.
    pugi::xml_document copy;
    copy.reset(_xmlDocument);
    const std::string code = LanguageHelper::ToXsdLanguage(exportLanguage);
    if (pugi::xml_node file = detail::FirstElement(copy, "file")) SetAttribute(file, "target-language", code);
    for (pugi::xml_node unit : detail::AllElements(copy, "trans-unit")) {
        const pugi::xml_node source = unit.child("source");
        pugi::xml_node target = unit.child("target");
        // A unit without a source has no key to look up and is treated as not yet translated.
        auto known = source ? alreadyTranslatedKeys.find(detail::InnerText(source)) : alreadyTranslatedKeys.end();
        if (known != alreadyTranslatedKeys.end()) {
            if (!target) target = unit.append_child("target");
            detail::SetInnerText(target, known->second);
            SetAttribute(target, "xml:lang", code);
        } else if (target) {
            // The text itself stays in the old language for the translator to replace; only the
            // language code and the state change. A unit with neither a target nor a known text is
            // left as it is.
            SetAttribute(target, "xml:lang", code);
            SetAttribute(target, "state", "needs-translation");
        }
    }
    return WriteDocument(copy, path);
}

std::unique_ptr<LocalizationDataModel> LocalizationDataModel::CreateModelByMerging2Files(
    const std::filesystem::path& importedFile, const std::filesystem::path& previousFile) {
    // Both files are loaded before either result is tested, so when both fail, both errors are
    // logged.
    auto imported = CreateModelFromTextFile(importedFile);
    auto previous = CreateModelFromTextFile(previousFile);
    // Equal languages are needed because the texts are carried over unchanged under the imported
    // file's language code.
    if (!imported || !previous || imported->_targetLanguage != previous->_targetLanguage) return nullptr;
    // The imported file is the result; the previous one gives the translations it lacks.
    for (const auto& [key, text] : previous->_keyToTranslation.pairs())
        if (!imported->_keyToTranslation.Contains(key)) imported->AddTranslation(imported->_targetLanguage, key, text);
    // AddTranslation put the missing entries into the document too, so SaveModification writes the
    // merged result, without a path to the imported file itself.
    return imported;
}

}  // namespace VelmoraNet::Foundation
