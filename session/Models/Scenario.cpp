/*
 * Implements the scenario record: its data fields, the lookup of variants, the checks on owned
 * products and supported languages, and the choice of starting items. The choice gathers fixed
 * items and random draws from the scenario and then from the investigators, builds a pool of free
 * items, and hands out the fixed items before the draws. Each item handed out leaves the pool, so
 * the order of these steps decides what later draws can pick.
 */
#include "session/Models/Scenario.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "play/Vor/Items/Vor_ItemManager.h"
#include "session/Models/AvailableComponentsManager.h"
#include "session/Models/InvestigatorModel.h"
#include "session/Models/ProductModel.h"
#include "session/Models/RecordList.h"
#include "session/Models/TextRules.h"
#include "session/Models/UserCollectionManager.h"
#include "session/Models/VorDBManager.h"

void Scenario::LanguageSupport::Describe(engine::assets::TypeBuilder<LanguageSupport>& t) {
    t.Field("Spanish", &LanguageSupport::Spanish)
        .Field("French", &LanguageSupport::French)
        .Field("German", &LanguageSupport::German)
        .Field("Italian", &LanguageSupport::Italian)
        .Field("Portuguese", &LanguageSupport::Portuguese)
        .Field("Polish", &LanguageSupport::Polish)
        .Field("Japanese", &LanguageSupport::Japanese)
        .Field("Chinese", &LanguageSupport::Chinese)
        .Field("Czech", &LanguageSupport::Czech)
        .Field("Russian", &LanguageSupport::Russian)
        .Field("Korean", &LanguageSupport::Korean)
        .Field("Thai", &LanguageSupport::Thai)
        .Field("Ukrainian", &LanguageSupport::Ukrainian)
        .Field("Hungarian", &LanguageSupport::Hungarian);
}

void Scenario::Describe(engine::assets::TypeBuilder<Scenario>& t) {
    ModelBase::Describe(t);
    t.Field("Name", &Scenario::Name)
        .Field("Description", &Scenario::Description)
        .Field("_iconKey", &Scenario::_iconKey)
        .Field("_abbreviation", &Scenario::_abbreviation)
        .Field("DifficultyLevel", &Scenario::DifficultyLevel)
        .Field("MinDuration", &Scenario::MinDuration)
        .Field("MaxDuration", &Scenario::MaxDuration)
        .Field("Image", &Scenario::Image)
        .Field("PrologueCutscene", &Scenario::PrologueCutscene)
        .Field("_languageSupport", &Scenario::_languageSupport)
        .Field("_languageAudioSupport", &Scenario::_languageAudioSupport)
        .Field("_variants", &Scenario::_variants)
        .Field("_blacklistedItems", &Scenario::_blacklistedItems)
        .Field("_reservedItems", &Scenario::_reservedItems)
        .Field("_reservedMonsters", &Scenario::_reservedMonsters)
        .Field("_initialItemsToSpawn", &Scenario::_initialItemsToSpawn)
        .Field("_initialItemsAlreadyInScene", &Scenario::_initialItemsAlreadyInScene)
        .Field("_mythosEventTypes", &Scenario::_mythosEventTypes)
        .Field("_blacklistedMythosEvents", &Scenario::_blacklistedMythosEvents)
        .Field("_initialItemsRandom", &Scenario::_initialItemsRandom)
        .Field("StartingClueTokens", &Scenario::StartingClueTokens);
}

// The first match wins, and null entries are skipped because the data may contain them. The
// scenario keeps ownership of the variant returned.
ScenarioVariant* Scenario::GetVariantByName(std::string_view sceneName) const {
    for (const auto& variant : _variants)
        if (variant && TextRules::EqualsIgnoringCase(variant->name(), sceneName)) return variant.get();
    return nullptr;
}

// One variant whose required products pass the ownership check is enough; a scenario without
// variants is not available.
bool Scenario::IsAvailable() const {
    for (const auto& variant : _variants) {
        if (!variant) continue;
        // Built anew for each variant, so the products of one variant do not count against the
        // next.
        std::vector<const ProductModel*> products;
        for (const auto& product : variant->RequiredAdditionalProducts()) products.push_back(product.get());
        if (UserCollectionManager::IsAllOwned(&products, true)) return true;
    }
    return false;
}

// Expects a lower-case code, which both callers ensure through Lowered. The match is exact: "de"
// reads the German flag, while "de-de" matches nothing and gives false.
bool Scenario::IsLanguageSupported(const LanguageSupport& s, std::string_view code) {
    // English has no flag in LanguageSupport, so it is answered before the table.
    if (code == "en") return true;
    const std::pair<std::string_view, bool> flags[] = {
        {"es", s.Spanish}, {"fr", s.French}, {"de", s.German},  {"it", s.Italian}, {"pt", s.Portuguese},
        {"pl", s.Polish},  {"ja", s.Japanese}, {"zh", s.Chinese}, {"cz", s.Czech}, {"ru", s.Russian},
        {"ko", s.Korean},  {"th", s.Thai},   {"uk", s.Ukrainian}, {"hu", s.Hungarian}};
    for (const auto& [flagCode, supported] : flags)
        if (flagCode == code) return supported;
    return false;
}

namespace {
std::string Lowered(std::string_view code) {
    std::string out(code);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

bool Scenario::IsLanguageTextSupported(std::string_view languageCode) const {
    return IsLanguageSupported(_languageSupport, Lowered(languageCode));
}

bool Scenario::IsLanguageAudioSupported(std::string_view languageCode) const {
    return IsLanguageSupported(_languageAudioSupport, Lowered(languageCode));
}

std::vector<ItemModel*> Scenario::GenerateStartingItems(const std::vector<InvestigatorModel*>& investigators) {
    // Empties the earlier list in place, so anyone who shares it sees it empty; the new result
    // goes into a fresh list at the end.
    if (GeneratedStartingItems) GeneratedStartingItems->clear();

    // 1. The fixed items and the random draws, in their order.
    std::vector<ItemModel*> fixed;
    // Copies nulls and repeats as they come; nulls are dropped when the fixed items are handed
    // out.
    auto addFixed = [&fixed](const std::vector<ContentRef<ItemModel>>& items) {
        for (const auto& item : items) fixed.push_back(item.get());
    };
    addFixed(_initialItemsToSpawn);
    addFixed(_initialItemsAlreadyInScene);
    for (const InvestigatorModel* investigator : investigators)
        if (investigator) addFixed(investigator->SpecificStartingItems());
    std::vector<const InitialItemRandom*> draws;
    // The loop variable is a reference, so the pointer leads to the scenario's own entry and not
    // to a loop copy. The list must not change until the draws are done.
    for (const auto& draw : _initialItemsRandom) draws.push_back(&draw);
    for (const InvestigatorModel* investigator : investigators)
        if (investigator)
            for (const auto& draw : investigator->RandomStartingItems()) draws.push_back(&draw);

    // 2. The pool: the free items, less the blacklisted and reserved ones.
    std::vector<ItemModel*> pool;
    // The pool is a local list, so erasing from it leaves the manager's records alone. Without a
    // manager it stays empty and only the fixed items are certain to be given.
    if (AvailableComponentsManager* components = VorDBManager::CollectionManager()) pool = components->GetAvailableItems();
    // Compares record pointers, not names or ids. It filters the pool only: a reserved or
    // blacklisted item listed as fixed is still handed out.
    auto excluded = [this](const ItemModel* item) {
        auto listed = [item](const std::vector<ContentRef<ItemModel>>& list) {
            return std::any_of(list.begin(), list.end(), [item](const auto& r) { return r.get() == item; });
        };
        return listed(_blacklistedItems) || listed(_reservedItems);
    };
    std::erase_if(pool, excluded);
    // Erases at most one occurrence, and does nothing for an item that is not in the pool.
    auto removeFromPool = [&pool](const ItemModel* item) {
        if (auto it = std::find(pool.begin(), pool.end(), item); it != pool.end()) pool.erase(it);
    };

    // 3. Fixed items leave the pool and come first, free copy or not; then one pick per draw.
    std::vector<ItemModel*> result;
    // With pool {A, B, C} and fixed item A, the pool becomes {B, C}; a draw that picks C then
    // leaves {B}, and the result is {A, C}. Had two investigators both listed A, the result would
    // hold A twice.
    for (ItemModel* item : fixed) {
        if (!item) continue;
        removeFromPool(item);
        result.push_back(item);
    }
    for (const InitialItemRandom* draw : draws) {
        // The scenario's draws come before the investigators', so they choose from the fuller
        // pool.
        ItemModel* picked = Vor_ItemManager::GetRandomItem(&pool, draw->Filter, draw->IncludeTraits, draw->ExcludeTraits);
        // A draw without a match adds nothing, so the result can be shorter than fixed items plus
        // draws.
        if (!picked) continue;
        // Taken out at once, so the next draw does not find this entry again.
        removeFromPool(picked);
        result.push_back(picked);
    }
    // Stores a copy, so changes the caller makes to the returned list do not reach the stored one.
    GeneratedStartingItems = std::make_shared<std::vector<ItemModel*>>(result);
    return result;
}
