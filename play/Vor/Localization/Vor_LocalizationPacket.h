#pragma once
// Vor_LocalizationPacket: a message of the scenario, a text key with up to five inserts drawn from
// the running game when the message is shown. Each drawn insert leaves a compact record (kind,
// integer, string, extra integer); the text shown is always the rebuild of those records, so the
// message log (which stores only the records) and a label re-rendered after a language change read
// exactly as the message did, and nothing is drawn again.
//
// Authored in machine files as a key, or as {"Key": ..., "Inserts": [...]} with at most five
// inserts whose variables are bound to the machine's.

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/fsm/Param.h"
#include "framework/Common/LocalizedMessage.h"
#include "play/Vor/Localization/LocalizationFilterType.h"
#include "session/Models/ContentEnums.h"
#include "session/Models/LocalizationPacket.h"

namespace engine {
class GameObject;
}
namespace engine::fsm {
class Action;
}
class InvestigatorModel;
class RoomModel;
class Vor_MapTile;
class Vor_SpawnPoint;

/// One insert's compact record, as the message log stores it.
struct PacketInsertRecord {
    int Filter = 0;
    int IntData = 0;
    std::string StringData;
    int ExtraData = 0;
};

namespace Qor::Vor::detail {
/// The message's interface under names that do not clash with the packet's own `Key` and
/// `LocalizedValue` fields.
class PacketMessageFacet : public Qor::Common::ILocalizedMessage {
public:
    const std::string& Key() const final { return MessageKey(); }
    std::string LocalizedValue() const final { return ShownText(); }

protected:
    virtual const std::string& MessageKey() const = 0;
    virtual std::string ShownText() const = 0;
};
}  // namespace Qor::Vor::detail

class Vor_LocalizationPacket : public LocalizationPacket, public Qor::Vor::detail::PacketMessageFacet {
public:
    static constexpr int kMaxInserts = 5;
    static constexpr int kMaxLocalizationOptions = 10;
    static constexpr const char* kAltSuffix = "_ALT";

    struct WeightedKey {
        static void Describe(engine::assets::TypeBuilder<WeightedKey>& t) {
            t.Field("Weight", &WeightedKey::Weight).Field("Key", &WeightedKey::Key);
        }
        float Weight = 0.0f;
        std::string Key;
    };

    struct PacketInsert {
        static void Describe(engine::assets::TypeBuilder<PacketInsert>& t);

        bool IsUsed = false;
        LocalizationFilterType Filter = LocalizationFilterType::RandomInvestigator;
        ::ItemFilter ItemFilter = ::ItemFilter::Spells_And_Common_Items;
        ItemTraits IncludeItemTraits = ItemTraits::None;
        ItemTraits ExcludeItemTraits = ItemTraits::None;
        MonsterTraits IncludeMonsterTraits = MonsterTraits::None;
        MonsterTraits ExcludeMonsterTraits = MonsterTraits::None;
        bool IsRandomItem = true;
        bool IsRandomRoom = true;
        bool IsRandomMonster = true;
        engine::Ref<Vor_SpawnPoint> MonsterSpawnPoint;
        InvestigatorGender Gender = InvestigatorGender::Male;
        engine::fsm::IntParam VariableInt;
        engine::fsm::BoolParam VariableBool;
        engine::fsm::StringParam VariableString;
        int Delta = 0;
        std::vector<WeightedKey> LocalizationOptions = std::vector<WeightedKey>(4);
        LocalizationPacket SpecificLocalizationKey;
        int CompressedIntData = 0;
        std::string CompressedStringData;
        int CompressedExtraData = 0;

        PacketInsertRecord Record() const {
            return {static_cast<int>(Filter), CompressedIntData, CompressedStringData, CompressedExtraData};
        }
    };

    Vor_LocalizationPacket() : Vor_LocalizationPacket(std::string(), LocalizationFilterType::RandomInvestigator) {}
    Vor_LocalizationPacket(std::string key, LocalizationFilterType defaultFilterType);

    using LocalizationPacket::Key;

    std::array<PacketInsert, kMaxInserts> Inserts;
    /// The text of the last resolution.
    std::string LocalizedValue;

    /// Counts the distinct placeholders of the key's text in the current language.
    int CalculateArguments();
    int UniqueArgCount() const { return _argCount; }
    /// The placeholders found at the last counting, as spelled ("{0}"), in text order.
    const std::vector<std::string>& ArgMatches() const { return _matches; }
    PacketInsert* GetInsert(int index);

    /// Draws the inserts and gives the text to show. `owner` is the action whose machine holds the
    /// inserts' variables (null: every variable reads as unset). `altMessageSource` receives the
    /// monster spawned by a RandomMonster insert that has a spawn point.
    std::string ResolveLocalization(const engine::fsm::Action* owner = nullptr,
                                    engine::GameObject** altMessageSource = nullptr);
    /// The authoring check of the placeholders, on the last counting.
    bool IsValid(std::string& errorMessage) const;

    std::string DecompressInsert(const PacketInsert& insert) const {
        return DecompressInsert(static_cast<int>(insert.Filter), insert.CompressedIntData,
                                insert.CompressedStringData, insert.CompressedExtraData);
    }
    /// One insert's text rebuilt from its compact record, in the current language.
    static std::string DecompressInsert(int insertType, int intData, const std::string& stringData, int extraData);
    /// A message's text rebuilt from its key, its argument count and the records of its inserts
    /// (index i fills "{i}"), as it was shown; a format error is logged and gives the key.
    static std::string RebuildText(const std::string& key, int argCount, std::span<const PacketInsertRecord> inserts,
                                   bool logAsException);

    /// The records of the used inserts, in index order (what the log writes).
    std::vector<PacketInsertRecord> UsedRecords() const;

    std::unique_ptr<Qor::Common::ILocalizedMessage> Clone() const override {
        return std::make_unique<Vor_LocalizationPacket>(*this);
    }
    std::string Relocalize() const override;

protected:
    const std::string& MessageKey() const override { return KeyOrEmpty(); }
    std::string ShownText() const override { return LocalizedValue; }

private:
    /// Resolves one insert into its compact record (the text is its rebuild).
    void ResolveInsert(PacketInsert& insert, const engine::fsm::Action* owner, engine::GameObject** altMessageSource);
    InvestigatorModel* DrawInvestigator();

    int _argCount = 0;
    std::vector<std::string> _matches;
    std::optional<std::vector<InvestigatorModel*>> _investigatorPool;
    std::optional<std::vector<Vor_MapTile*>> _tilePool;
    std::optional<std::vector<RoomModel*>> _roomPool;
};

template <>
struct engine::assets::ValueTraits<Vor_LocalizationPacket> {
    static std::string Name() { return "Vor_LocalizationPacket"; }
    static void Read(ReadContext& ctx, const Json& value, Vor_LocalizationPacket& out);
    static void Remap(Vor_LocalizationPacket& packet, const CloneMap& map);
};
