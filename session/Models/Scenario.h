#pragma once
// Scenario: one playable scenario with its map layouts (variants), its item and mythos settings
// and the languages of its texts and narration; ScenarioVariant: one map layout, whose asset name
// is its scene's name.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "session/Models/ContentRef.h"
#include "session/Models/Cutscene.h"
#include "session/Models/ItemModel.h"
#include "session/Models/LocalizationPacket.h"
#include "session/Models/ModelBase.h"
#include "session/Models/MonsterModel.h"
#include "session/Models/MythosEventModel.h"

class InvestigatorModel;
class ProductModel;

class ScenarioVariant : public ContentRecord {
public:
    ScenarioVariant() = default;
    /// A variant made at run time (not in the database), named after its scene.
    explicit ScenarioVariant(std::string sceneName) { setName(std::move(sceneName)); }

    static void Describe(engine::assets::TypeBuilder<ScenarioVariant>& t) {
        ContentRecord::Describe(t);
        t.Field("_requiredAdditionalProducts", &ScenarioVariant::_requiredAdditionalProducts);
    }

    /// Products needed besides the core box.
    const std::vector<ContentRef<ProductModel>>& RequiredAdditionalProducts() const { return _requiredAdditionalProducts; }
    std::vector<ContentRef<ProductModel>>& RequiredAdditionalProducts() { return _requiredAdditionalProducts; }
    /// The scene in the "scenarios" bundle: the asset name.
    const std::string& SceneName() const { return name(); }

private:
    std::vector<ContentRef<ProductModel>> _requiredAdditionalProducts;
};

class Scenario : public ModelBase {
public:
    /// The languages of a scenario's texts or narration besides English, which is always there.
    struct LanguageSupport {
        bool Spanish = false;
        bool French = false;
        bool German = false;
        bool Italian = false;
        bool Portuguese = false;
        bool Polish = false;
        bool Japanese = false;
        bool Chinese = false;
        bool Czech = false;
        bool Russian = false;
        bool Korean = false;
        bool Thai = false;
        bool Ukrainian = false;
        bool Hungarian = false;

        static void Describe(engine::assets::TypeBuilder<LanguageSupport>& t);
        bool operator==(const LanguageSupport&) const = default;
    };

    static void Describe(engine::assets::TypeBuilder<Scenario>& t);

    LocalizationPacket Name;
    LocalizationPacket Description;
    int DifficultyLevel = 0;
    int MinDuration = 0;
    int MaxDuration = 0;
    RuntimeTexture Image;
    Cutscene PrologueCutscene = Cutscene::INVALID;
    int StartingClueTokens = 0;
    /// Run-time state: the starting items last generated; null until then.
    std::shared_ptr<std::vector<ItemModel*>> GeneratedStartingItems;

    /// The title's text key ("" without one).
    const std::string& NameKey() const { return Name.KeyOrEmpty(); }
    const LocalizationPacket& IconKey() const { return _iconKey; }
    const std::string& Abbreviation() const { return _abbreviation; }
    const LanguageSupport& TextLanguagesSupported() const { return _languageSupport; }
    void SetTextLanguagesSupported(const LanguageSupport& support) { _languageSupport = support; }
    const LanguageSupport& AudioLanguagesSupported() const { return _languageAudioSupport; }
    void SetAudioLanguagesSupported(const LanguageSupport& support) { _languageAudioSupport = support; }
    /// The variants; null entries possible. Do not keep the pointers past the database's life.
    const std::vector<std::unique_ptr<ScenarioVariant>>& Variants() const { return _variants; }
    std::vector<std::unique_ptr<ScenarioVariant>>& Variants() { return _variants; }
    const std::vector<ContentRef<ItemModel>>& BlacklistedItems() const { return _blacklistedItems; }
    const std::vector<ContentRef<ItemModel>>& ReservedItems() const { return _reservedItems; }
    const std::vector<ContentRef<MonsterModel>>& ReservedMonsters() const { return _reservedMonsters; }
    const std::vector<ContentRef<ItemModel>>& InitialItemsToSpawn() const { return _initialItemsToSpawn; }
    const std::vector<ContentRef<ItemModel>>& InitialItemsAlreadyInScene() const { return _initialItemsAlreadyInScene; }
    const std::vector<ContentRef<MythosEventTypeModel>>& MythosEventTypes() const { return _mythosEventTypes; }
    const std::vector<ContentRef<MythosEventModel>>& BlacklistedMythosEvents() const { return _blacklistedMythosEvents; }
    const std::vector<InitialItemRandom>& InitialItemsRandom() const { return _initialItemsRandom; }
    // Writable forms, for records made in code (tests).
    std::vector<ContentRef<ItemModel>>& BlacklistedItems() { return _blacklistedItems; }
    std::vector<ContentRef<ItemModel>>& ReservedItems() { return _reservedItems; }
    std::vector<ContentRef<ItemModel>>& InitialItemsToSpawn() { return _initialItemsToSpawn; }
    std::vector<ContentRef<ItemModel>>& InitialItemsAlreadyInScene() { return _initialItemsAlreadyInScene; }
    std::vector<InitialItemRandom>& InitialItemsRandom() { return _initialItemsRandom; }

    /// The first variant whose asset name equals `sceneName` ignoring case; null when none.
    ScenarioVariant* GetVariantByName(std::string_view sceneName) const;
    /// Some variant has all its additional products owned, equivalent codes allowed.
    bool IsAvailable() const;
    bool IsLanguageTextSupported(std::string_view languageCode) const;
    bool IsLanguageAudioSupported(std::string_view languageCode) const;
    /// The language test on an exact code: "en" always; the fourteen codes give their flag.
    static bool IsLanguageSupported(const LanguageSupport& support, std::string_view languageCode);

    /// The starting items of a new game for that party: the fixed items first, then one draw per
    /// random-item entry from the free items; kept in GeneratedStartingItems.
    std::vector<ItemModel*> GenerateStartingItems(const std::vector<InvestigatorModel*>& investigators);

private:
    LocalizationPacket _iconKey;
    std::string _abbreviation;
    LanguageSupport _languageSupport;
    LanguageSupport _languageAudioSupport;
    std::vector<std::unique_ptr<ScenarioVariant>> _variants;
    std::vector<ContentRef<ItemModel>> _blacklistedItems;
    std::vector<ContentRef<ItemModel>> _reservedItems;
    std::vector<ContentRef<MonsterModel>> _reservedMonsters;
    std::vector<ContentRef<ItemModel>> _initialItemsToSpawn;
    std::vector<ContentRef<ItemModel>> _initialItemsAlreadyInScene;
    std::vector<ContentRef<MythosEventTypeModel>> _mythosEventTypes;
    std::vector<ContentRef<MythosEventModel>> _blacklistedMythosEvents;
    std::vector<InitialItemRandom> _initialItemsRandom;
};
