/*
 * Turns a text key with numbered placeholders into message text in two stages, drawing and
 * rebuilding. ResolveLocalization counts the placeholders, prepares shared pools and has
 * ResolveInsert reduce each used insert to a compact record; RebuildText then decodes the records
 * through DecompressInsert and formats the text. Relocalize runs only the second stage, so it
 * relies on the records and the count left by an earlier resolution. Drawing may spawn items or
 * monsters, so resolving twice changes the game twice, while rebuilding does not. IsValid likewise
 * judges the placeholders found at the last count.
 */
#include "play/Vor/Localization/Vor_LocalizationPacket.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"
#include "engine/ui/Localization.h"
#include "framework/Tools/DebugBehaviour.h"
#include "framework/Tools/QorTools.h"
#include "play/Vor/Localization/PacketRegistries.h"
#include "session/Models/InvestigatorModel.h"
#include "session/Models/RoomModel.h"
#include "session/Vor/GameData.h"
#include "session/Vor/Investigators/Vor_InvestigatorManager.h"
#include "session/Vor/Tiles/Vor_MapTile.h"
#include "session/Vor/Tiles/Vor_MapTileManager.h"
#include "session/Vor/Tiles/Vor_RoomManager.h"
#include "session/Vor/Tiles/Vor_SpawnPoint.h"

using engine::ui::Localization;
using Filter = LocalizationFilterType;

namespace {

/// The text of a key; nothing for no key (the text table would warn about "").
std::string TextOf(const std::string& key) { return key.empty() ? std::string() : Localization::Get(key); }

std::string NameOf(const InvestigatorModel* investigator) {
    return investigator ? investigator->Name.LocalizedText() : std::string();
}

/// Every match of "\{(-?\d+)\}" in text order, as spelled.
std::vector<std::string> FindPlaceholders(std::string_view text) {
    std::vector<std::string> found;
    for (std::size_t i = text.find('{'); i != std::string_view::npos; i = text.find('{', i + 1)) {
        std::size_t j = i + 1;
        if (j < text.size() && text[j] == '-') ++j;
        const std::size_t digits = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        // A failed match resumes the search one character after this brace, so "{{0}" still yields
        // "{0}". Anything but digits before the closing brace, as in "{0:D}", is no match.
        if (j == digits || j >= text.size() || text[j] != '}') continue;
        found.emplace_back(text.substr(i, j - i + 1));
        i = j;
    }
    return found;
}

// Compares spellings, not numbers: "{0}", "{1}", "{0}" count as 2, and "{0}" with "{00}" also as
// 2. The list is taken by value because sorting would destroy the text order that _matches keeps.
int DistinctCount(std::vector<std::string> spellings) {
    std::sort(spellings.begin(), spellings.end());
    return static_cast<int>(std::unique(spellings.begin(), spellings.end()) - spellings.begin());
}

/// A failed insert: what it showed is its record, so the rebuild gives it back unchanged.
void RecordFailure(Vor_LocalizationPacket::PacketInsert& insert, std::string shown) {
    // -1 fits no party index. A shown text that begins with "(" is returned by DecompressInsert
    // before it looks at the integer at all.
    insert.CompressedIntData = -1;
    insert.CompressedExtraData = 0;
    insert.CompressedStringData = std::move(shown);
}

// Stores the key instead of its text, so each rebuild looks it up in the language current at that
// time. Variable_String values come through here too and are therefore treated as text keys.
void RecordKey(Vor_LocalizationPacket::PacketInsert& insert, std::string key) {
    insert.CompressedIntData = 0;
    insert.CompressedExtraData = 0;
    insert.CompressedStringData = std::move(key);
}

// The text a failed draw shows. Every non-empty one must begin with "(", the mark by which
// DecompressInsert tells it from a text key; a new entry without it would be looked up as a key.
const char* PlaceholderOf(Filter filter) {
    switch (filter) {
        case Filter::RandomInvestigator: return "(Random Investigator)";
        case Filter::MostRecentItem:
        case Filter::RandomItem: return "(Random Item)";
        case Filter::MostRecentMonster: return "(Most Recent Monster)";
        case Filter::RandomMonster: return "(Random Monster)";
        case Filter::RandomTile: return "(Random Tile)";
        case Filter::RandomRoom: return "(Random Room)";
        case Filter::Variable_Int: return "(Variable Int)";
        case Filter::RandomLocalizationKey: return "(Random Localization Key)";
        case Filter::SpecificLocalizationKey: return "(Specific Localization Key)";
        default: return "";
    }
}

template <class T>
std::optional<T> ReadParam(const engine::fsm::Action* owner, const engine::fsm::Param<T>& param) {
    // A literal needs no owner, while a variable can be read only through the action it is bound
    // in. Returning nullopt keeps "unset" apart from 0, false or an empty string, so each kind of
    // insert chooses its own fallback.
    if (param.IsLiteral()) return param.literal();
    if (owner && owner->IsBound(param)) return owner->Get(param);
    return std::nullopt;
}

}  // namespace

// Registers the authored fields. IsUsed, Gender and the three Compressed fields are not among
// them, since resolution fills those while the game runs.
void Vor_LocalizationPacket::PacketInsert::Describe(engine::assets::TypeBuilder<PacketInsert>& t) {
    t.Field("Filter", &PacketInsert::Filter)
        .Field("ItemFilter", &PacketInsert::ItemFilter)
        .Field("IncludeItemTraits", &PacketInsert::IncludeItemTraits)
        .Field("ExcludeItemTraits", &PacketInsert::ExcludeItemTraits)
        .Field("IncludeMonsterTraits", &PacketInsert::IncludeMonsterTraits)
        .Field("ExcludeMonsterTraits", &PacketInsert::ExcludeMonsterTraits)
        .Field("IsRandomItem", &PacketInsert::IsRandomItem)
        .Field("IsRandomRoom", &PacketInsert::IsRandomRoom)
        .Field("IsRandomMonster", &PacketInsert::IsRandomMonster)
        .Field("MonsterSpawnPoint", &PacketInsert::MonsterSpawnPoint)
        .Field("VariableInt", &PacketInsert::VariableInt)
        .Field("VariableBool", &PacketInsert::VariableBool)
        .Field("VariableString", &PacketInsert::VariableString)
        .Field("Delta", &PacketInsert::Delta)
        .Field("LocalizationOptions", &PacketInsert::LocalizationOptions)
        .Field("SpecificLocalizationKey", &PacketInsert::SpecificLocalizationKey);
}

Vor_LocalizationPacket::Vor_LocalizationPacket(std::string key, LocalizationFilterType defaultFilterType) {
    if (!key.empty()) Key = std::move(key);
    // Must follow the assignment of Key, which it reads through KeyOrEmpty().
    CalculateArguments();
    for (PacketInsert& insert : Inserts) insert.Filter = defaultFilterType;
}

// Works on the text of the current language, so the result can differ after a language change. The
// count is not capped: seven distinct placeholders give 7, and the callers compare it with
// kMaxInserts themselves.
int Vor_LocalizationPacket::CalculateArguments() {
    const std::string& key = KeyOrEmpty();
    if (key.empty() || !Localization::Exists(key)) {
        _argCount = 0;
        return 0;
    }
    _matches = FindPlaceholders(Localization::Get(key));
    _argCount = DistinctCount(_matches);
    return _argCount;
}

// Gives null outside 0 to 4. The pointer leads into this packet's own array, so it must not be
// kept longer than the packet.
Vor_LocalizationPacket::PacketInsert* Vor_LocalizationPacket::GetInsert(int index) {
    if (index < 0 || index >= kMaxInserts) return nullptr;
    return &Inserts[static_cast<std::size_t>(index)];
}

std::string Vor_LocalizationPacket::ResolveLocalization(const engine::fsm::Action* owner,
                                                        engine::GameObject** altMessageSource) {
    // Cleared before any early return, so the caller sees null unless an insert really spawned a
    // monster on its point.
    if (altMessageSource) *altMessageSource = nullptr;
    const int count = CalculateArguments();
    if (count == 0) {
        LocalizedValue = TextOf(KeyOrEmpty());
        return LocalizedValue;
    }
    // With too many placeholders nothing is drawn or spawned, and the bare key is shown, just as
    // RebuildText answers for such a count.
    if (count > kMaxInserts) {
        LocalizedValue = KeyOrEmpty();
        return LocalizedValue;
    }
    // The pools are copies shared by all inserts of this one message. Each draw removes its pick,
    // so two RandomTile inserts take different entries for as long as the copy lasts.
    _investigatorPool.reset();
    _tilePool = Vor_MapTileManager::GetCurrentTilesCopy();
    _roomPool = Vor_RoomManager::GetAllRoomsCopy(true);

    int randomInvestigators = 0;
    for (int i = 0; i < kMaxInserts; ++i) {
        PacketInsert& insert = Inserts[static_cast<std::size_t>(i)];
        // Use goes by position, not by the numbers in the text: a count of 2 marks Inserts[0] and
        // Inserts[1], even if the text says "{0} {3}". IsValid reports such a text.
        insert.IsUsed = i < count;
        if (insert.IsUsed && insert.Filter == Filter::RandomInvestigator) ++randomInvestigators;
    }
    // A single insert has nothing to repeat, so it goes straight to the manager's random draw.
    // From two on, picks come out of a copy of the party to keep the names apart.
    if (randomInvestigators >= 2) _investigatorPool = Vor_InvestigatorManager::Investigators;

    // Index order matters here: a RandomItem insert spawns an item, which can change what a later
    // MostRecentItem insert finds.
    for (PacketInsert& insert : Inserts)
        if (insert.IsUsed) ResolveInsert(insert, owner, altMessageSource);
    // The pools hold plain pointers to game objects, so they are dropped before returning; neither
    // a later call nor a Clone() then carries them along.
    _investigatorPool.reset();
    _tilePool.reset();
    _roomPool.reset();

    const std::vector<PacketInsertRecord> records = UsedRecords();
    LocalizedValue = RebuildText(KeyOrEmpty(), count, records, false);
    return LocalizedValue;
}

// An exhausted pool falls back to an unrestricted draw. With two investigators and three such
// inserts, the first two names differ and the third may repeat one.
InvestigatorModel* Vor_LocalizationPacket::DrawInvestigator() {
    if (_investigatorPool && !_investigatorPool->empty())
        return QorTools::GetRandomElementAndRemove(&*_investigatorPool);
    return Vor_InvestigatorManager::GetRandomInvestigator(true);
}

void Vor_LocalizationPacket::ResolveInsert(PacketInsert& insert, const engine::fsm::Action* owner,
                                           engine::GameObject** altMessageSource) {
    const PacketRegistries& registries = PacketRegistries::Installed();
    // Common ending for the kinds that yield a text key: a missing or empty key becomes the
    // placeholder text of the insert's kind.
    const auto keyOrFailure = [&](std::optional<std::string> key) {
        if (key && !key->empty()) RecordKey(insert, std::move(*key));
        else RecordFailure(insert, PlaceholderOf(insert.Filter));
    };
    switch (insert.Filter) {
        case Filter::RandomInvestigator: {
            InvestigatorModel* drawn = DrawInvestigator();
            const auto& party = Vor_InvestigatorManager::Investigators;
            const auto at = std::find(party.begin(), party.end(), drawn);
            // The record is a position in the party, so an investigator who is not in the list
            // cannot be recorded and counts as a failed draw. Rebuilding gives the same name only
            // while the party keeps its order.
            if (!drawn || at == party.end()) return RecordFailure(insert, PlaceholderOf(insert.Filter));
            insert.Gender = drawn->Gender;
            insert.CompressedIntData = static_cast<int>(at - party.begin());
            // RebuildText reads the gender back from here to choose between the normal and the
            // alternative text.
            insert.CompressedExtraData = static_cast<int>(drawn->Gender);
            insert.CompressedStringData.clear();
            return;
        }
        case Filter::MostRecentItem: {
            std::optional<std::string> current = registries.MostRecentItemName ? registries.MostRecentItemName()
                                                                               : std::nullopt;
            // Without a current item the case falls through and spawns one by the insert's own
            // item filter and traits, so this kind can change the game as well.
            if (current && !current->empty()) return RecordKey(insert, std::move(*current));
            [[fallthrough]];
        }
        case Filter::RandomItem:
            return keyOrFailure(registries.SpawnRandomItem ? registries.SpawnRandomItem(insert.ItemFilter,
                                                                                        insert.IncludeItemTraits,
                                                                                        insert.ExcludeItemTraits)
                                                           : std::nullopt);
        case Filter::MostRecentMonster:
            return keyOrFailure(registries.MostRecentMonsterName ? registries.MostRecentMonsterName() : std::nullopt);
        case Filter::RandomMonster: {
            engine::GameObject* spawned = nullptr;
            Vor_SpawnPoint* point = insert.MonsterSpawnPoint.get();
            keyOrFailure(registries.SpawnRandomMonster
                             ? registries.SpawnRandomMonster(point, insert.IncludeMonsterTraits,
                                                             insert.ExcludeMonsterTraits, &spawned)
                             : std::nullopt);
            // Only a monster placed on the insert's own point is reported. If several inserts do
            // this, the last one wins.
            if (point && spawned && altMessageSource) *altMessageSource = spawned;
            return;
        }
        case Filter::RandomTile: {
            // Once the pool is empty the tile comes from the manager instead and may repeat one
            // already named.
            Vor_MapTile* tile = _tilePool && !_tilePool->empty() ? QorTools::GetRandomElementAndRemove(&*_tilePool)
                                                                 : Vor_MapTileManager::GetRandomCurrentTile();
            const TileModel* model = tile ? tile->Model.get() : nullptr;
            return keyOrFailure(model ? model->Name.Key : std::nullopt);
        }
        case Filter::RandomRoom: {
            RoomModel* room = _roomPool && !_roomPool->empty() ? QorTools::GetRandomElementAndRemove(&*_roomPool)
                                                               : Vor_RoomManager::GetRandomCurrentRoom(false);
            return keyOrFailure(room ? room->Name.Key : std::nullopt);
        }
        case Filter::Variable_Bool:
            // An unset variable reads as false and is not a failure, unlike in Variable_Int below.
            insert.CompressedIntData = ReadParam(owner, insert.VariableBool).value_or(false) ? 1 : 0;
            insert.CompressedExtraData = 0;
            insert.CompressedStringData.clear();
            return;
        case Filter::Variable_Int: {
            const std::optional<int> value = ReadParam(owner, insert.VariableInt);
            if (!value) return RecordFailure(insert, PlaceholderOf(insert.Filter));
            insert.CompressedIntData = *value;
            // The value and Delta are stored apart and added only in the rebuild: a value of 7
            // with a Delta of -2 is shown as "5".
            insert.CompressedExtraData = insert.Delta;
            insert.CompressedStringData.clear();
            return;
        }
        case Filter::PlayerCount:
            insert.CompressedIntData = GameData::PlayerCount();
            insert.CompressedExtraData = insert.Delta;
            insert.CompressedStringData.clear();
            return;
        case Filter::RandomLocalizationKey: {
            std::vector<const WeightedKey*> candidates;
            std::vector<float> weights;
            const std::size_t options =
                std::min(insert.LocalizationOptions.size(), static_cast<std::size_t>(kMaxLocalizationOptions));
            // Options without a key are skipped in both lists at once, so an index into the
            // weights is also an index into the candidates. Keys "A", "", "B" with weights 1, 5, 3
            // leave A and B with 1 and 3, and a pick of 1 means "B". Options past the tenth are
            // ignored.
            for (std::size_t i = 0; i < options; ++i)
                if (!insert.LocalizationOptions[i].Key.empty()) {
                    candidates.push_back(&insert.LocalizationOptions[i]);
                    weights.push_back(insert.LocalizationOptions[i].Weight);
                }
            const int picked = candidates.empty() ? -1 : QorTools::GetRandomWeightedIndex(&weights);
            // The range check turns an empty list or an unusable pick into the placeholder text.
            return keyOrFailure(picked >= 0 && picked < static_cast<int>(candidates.size())
                                    ? std::optional<std::string>(candidates[static_cast<std::size_t>(picked)]->Key)
                                    : std::nullopt);
        }
        case Filter::SpecificLocalizationKey: return keyOrFailure(insert.SpecificLocalizationKey.Key);
        case Filter::Variable_String: {
            std::optional<std::string> value = ReadParam(owner, insert.VariableString);
            // An unset or empty string shows as nothing, without a placeholder text.
            if (!value || value->empty()) return RecordFailure(insert, std::string());
            return RecordKey(insert, std::move(*value));
        }
        case Filter::SpecificInvestigatorId: {
            const std::optional<int> id = ReadParam(owner, insert.VariableInt);
            // VariableInt holds an investigator id here, not a party position. It is looked up now
            // so that an unknown id is recorded as a failure, and again at each rebuild to get the
            // name.
            if (!id || !Vor_InvestigatorManager::GetInvestigator(*id)) return RecordFailure(insert, std::string());
            insert.CompressedIntData = *id;
            insert.CompressedExtraData = 0;
            insert.CompressedStringData.clear();
            return;
        }
    }
    // Reached only by a filter value without a case above, since every case returns.
    RecordFailure(insert, std::string());
}

std::string Vor_LocalizationPacket::DecompressInsert(int insertType, int intData, const std::string& stringData,
                                                     int extraData) {
    // No text key begins with "(": such a string is the text a failed insert showed.
    if (!stringData.empty() && stringData.front() == '(') return stringData;
    // The type may come from a log entry, so it need not be a known value; an unknown one matches
    // no case and gives an empty text.
    switch (static_cast<Filter>(insertType)) {
        case Filter::RandomInvestigator: {
            const auto& party = Vor_InvestigatorManager::Investigators;
            // The party can be smaller than when the message was recorded, and a failed record
            // holds -1, so the index is checked before use.
            if (intData < 0 || static_cast<std::size_t>(intData) >= party.size()) return std::string();
            return NameOf(party[static_cast<std::size_t>(intData)]);
        }
        case Filter::MostRecentItem:
        case Filter::RandomItem:
        case Filter::MostRecentMonster:
        case Filter::RandomMonster:
        case Filter::RandomTile:
        case Filter::RandomRoom:
        case Filter::RandomLocalizationKey:
        case Filter::SpecificLocalizationKey:
        case Filter::Variable_String: return TextOf(stringData);
        // Only 1 counts as true. The words are fixed and do not go through the text table.
        case Filter::Variable_Bool: return intData == 1 ? "true" : "false";
        case Filter::Variable_Int:
        case Filter::PlayerCount:
            // Widened: a record read from a file may hold any two ints.
            return std::to_string(static_cast<long long>(intData) + static_cast<long long>(extraData));
        case Filter::SpecificInvestigatorId: return NameOf(Vor_InvestigatorManager::GetInvestigator(intData));
    }
    return std::string();
}

std::string Vor_LocalizationPacket::RebuildText(const std::string& key, int argCount,
                                                std::span<const PacketInsertRecord> inserts, bool logAsException) {
    // A text without arguments skips formatting.
    if (argCount == 0) return TextOf(key);
    if (argCount < 0 || argCount > kMaxInserts) return key;
    // There are always five slots, so a placeholder from 0 to 4 whose record is missing still has
    // an empty string to show.
    std::vector<std::string> slots(kMaxInserts);
    bool female = false;
    const std::size_t n = std::min(inserts.size(), static_cast<std::size_t>(kMaxInserts));
    for (std::size_t i = 0; i < n; ++i) {
        const PacketInsertRecord& r = inserts[i];
        slots[i] = DecompressInsert(r.Filter, r.IntData, r.StringData, r.ExtraData);
        // One female investigator among the random ones is enough to switch the whole message to
        // the alternative key, for example "MSG" to "MSG_ALT". Investigators named by id do not
        // affect this.
        if (r.Filter == static_cast<int>(Filter::RandomInvestigator) && r.ExtraData == 1) female = true;
    }
    auto formatted = engine::FormatComposite(TextOf(female ? key + kAltSuffix : key), slots);
    if (formatted) return std::move(*formatted);
    // The flag changes only how the error is logged; the caller gets the key either way.
    if (logAsException) DebugBehaviour::LogException(std::runtime_error(formatted.error().message));
    else DebugBehaviour::LogError(formatted.error().message);
    return key;
}

std::vector<PacketInsertRecord> Vor_LocalizationPacket::UsedRecords() const {
    std::vector<PacketInsertRecord> records;
    // Both tests are needed. IsUsed flags survive from an earlier resolution when a later one
    // returns early, and _argCount then cuts them off. As used inserts are the first ones, a
    // record's place in the list is also its placeholder number.
    for (int i = 0; i < kMaxInserts && i < _argCount; ++i)
        if (Inserts[static_cast<std::size_t>(i)].IsUsed) records.push_back(Inserts[static_cast<std::size_t>(i)].Record());
    return records;
}

// Uses the count from the last counting and does not recount for the new language. LocalizedValue
// keeps the old text; the caller gets the new one as the result.
std::string Vor_LocalizationPacket::Relocalize() const {
    const std::vector<PacketInsertRecord> records = UsedRecords();
    return RebuildText(KeyOrEmpty(), _argCount, records, false);
}

bool Vor_LocalizationPacket::IsValid(std::string& errorMessage) const {
    errorMessage.clear();
    if (_argCount <= 0) return true;
    if (_argCount > kMaxInserts) {
        errorMessage = "Cannot have more than 5 unique arguments!";
        return false;
    }
    for (const std::string& match : _matches) {
        // Cuts off the braces, so "{-1}" is parsed as "-1".
        const std::string_view digits(match.data() + 1, match.size() - 2);
        int index = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        if (ec != std::errc() || end != digits.data() + digits.size()) continue;
        // The first bad placeholder in text order decides the message. With a count of 2 only
        // indices 0 and 1 pass, so "{0} {3}" fails on the 3 although it is below five.
        if (index < 0) errorMessage = "Invalid Index detected. Index must be greater than 0";
        else if (index >= kMaxInserts) errorMessage = "Invalid Index detected. Index must be less than 5";
        else if (index >= _argCount) errorMessage = "Invalid Index detected. Argument indexing starts at 0.";
        if (!errorMessage.empty()) return false;
    }
    return true;
}

void engine::assets::ValueTraits<Vor_LocalizationPacket>::Read(ReadContext& ctx, const Json& value,
                                                               Vor_LocalizationPacket& out) {
    // The short form, a bare key, is left to the base reader and does not touch the inserts.
    if (!value.is_object()) return ValueTraits<LocalizationPacket>::Read(ctx, value, out);
    if (const auto key = value.find("Key"); key != value.end()) {
        ReadContext::FieldScope at(ctx, "Key");
        // Reading the key does not recount the placeholders; CalculateArguments or
        // ResolveLocalization has to run before the count and matches fit the new key.
        ValueTraits<LocalizationPacket>::Read(ctx, *key, out);
    }
    const auto inserts = value.find("Inserts");
    if (inserts == value.end()) return;
    ReadContext::FieldScope at(ctx, "Inserts");
    // A list that is too long is refused as a whole, which also keeps the loop below within the
    // fixed array. A shorter list leaves the remaining inserts as they were.
    if (!inserts->is_array() || inserts->size() > Vor_LocalizationPacket::kMaxInserts)
        return ctx.WrongType("list of at most 5 inserts", *inserts);
    for (std::size_t i = 0; i < inserts->size(); ++i) {
        ReadContext::FieldScope item(ctx, i);
        ValueTraits<Vor_LocalizationPacket::PacketInsert>::Read(ctx, (*inserts)[i], out.Inserts[i]);
    }
}

void engine::assets::ValueTraits<Vor_LocalizationPacket>::Remap(Vor_LocalizationPacket& packet, const CloneMap& map) {
    // The packet's object references, such as MonsterSpawnPoint, sit inside the inserts, so each
    // insert gets the map, used or not.
    for (Vor_LocalizationPacket::PacketInsert& insert : packet.Inserts)
        ValueTraits<Vor_LocalizationPacket::PacketInsert>::Remap(insert, map);
}
