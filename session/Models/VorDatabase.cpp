/*
 * Answers queries on the loaded content. Plain lookups walk one record array through small
 * templates that skip null entries, and they return raw pointers to records the database still
 * owns. Random puzzle picks first narrow an array to candidates and then draw one. The
 * availability queries also depend on what the user owns, so their answers can change while the
 * database does not. FindRecord goes through the name index instead and explains a failure in
 * words.
 */
#include "session/Models/VorDatabase.h"

#include <algorithm>

#include "framework/Tools/QorTools.h"
#include "session/Models/TextRules.h"
#include "session/Models/UserCollectionManager.h"

namespace {

// The null test comes before the predicate, so predicates can take a reference and need no test of
// their own.
template <class T, class Pred>
T* FirstWhere(const RecordArray<T>& records, Pred pred) {
    for (const auto& r : records)
        if (r && pred(*r)) return r.get();
    return nullptr;
}

template <class T, class Pred>
std::vector<T*> AllWhere(const RecordArray<T>& records, Pred pred) {
    std::vector<T*> out;
    for (const auto& r : records)
        if (r && pred(*r)) out.push_back(r.get());
    return out;
}

// Both ends belong to the range. A minimum above the maximum matches nothing, which sends the
// random picks to their fallback.
bool InRange(int difficulty, int minDifficulty, int maxDifficulty) {
    return minDifficulty <= difficulty && difficulty <= maxDifficulty;
}

/// A layout of exactly that size, from the difficulty range when it has one.
template <class T, class S>
T* RandomOfSize(const RecordArray<T>& layouts, S size, int minDifficulty, int maxDifficulty) {
    // Size is a strict condition and difficulty only a preference. If the layouts of this size
    // have difficulties 1 and 5 and the range is 2 to 3, the draw is between those two; with no
    // layout of this size the result is null.
    std::vector<T*> candidates = AllWhere(layouts, [size](const T& p) { return p.Size == size; });
    if (candidates.empty()) return nullptr;
    std::vector<T*> preferred;
    for (T* p : candidates)
        if (InRange(p->Difficulty, minDifficulty, maxDifficulty)) preferred.push_back(p);
    return QorTools::GetRandomElement(preferred.empty() ? &candidates : &preferred);
}

/// A layout from the difficulty range, else any layout (null entries are never picked).
template <class T>
T* RandomInRange(const RecordArray<T>& layouts, int minDifficulty, int maxDifficulty) {
    // With difficulties 1, 3 and 3, the range 2 to 3 draws between the two layouts of 3, while 7
    // to 9 draws from all three.
    std::vector<T*> inRange =
        AllWhere(layouts, [&](const T& p) { return InRange(p.Difficulty, minDifficulty, maxDifficulty); });
    if (!inRange.empty()) return QorTools::GetRandomElement(&inRange);
    std::vector<T*> all = AllWhere(layouts, [](const T&) { return true; });
    return all.empty() ? nullptr : QorTools::GetRandomElement(&all);
}

template <class T>
int CountOfDifficulty(bool present, const RecordArray<T>& layouts, int difficulty) {
    // This has to be tested before counting, because an absent array is also empty and would
    // otherwise count as 0.
    if (!present) return -1;
    return static_cast<int>(AllWhere(layouts, [difficulty](const T& p) { return p.Difficulty == difficulty; }).size());
}

}  // namespace

// FindRecord uses these names only in its messages and matches records by the type itself, so a
// kind missing from the table reads "record" there but is still found. A new record kind needs a
// row here to be named properly.
std::string VorDatabase::KindName(std::type_index kind) {
    static const std::pair<std::type_index, const char*> kKinds[] = {
        {typeid(ProductModel), "ProductModel"},
        {typeid(InvestigatorModel), "InvestigatorModel"},
        {typeid(MonsterType), "MonsterType"},
        {typeid(MonsterModel), "MonsterModel"},
        {typeid(ItemModel), "ItemModel"},
        {typeid(MythosEventTypeModel), "MythosEventTypeModel"},
        {typeid(MythosEventModel), "MythosEventModel"},
        {typeid(RoomModel), "RoomModel"},
        {typeid(TileModel), "TileModel"},
        {typeid(Scenario), "Scenario"},
        {typeid(ScenarioVariant), "ScenarioVariant"},
        {typeid(SlidePuzzleModel), "SlidePuzzleModel"},
        {typeid(LockPuzzleModel), "LockPuzzleModel"},
        {typeid(TowerPuzzleModel), "TowerPuzzleModel"},
        {typeid(PipePuzzleModel), "PipePuzzleModel"}};
    for (const auto& [type, name] : kKinds)
        if (type == kind) return name;
    return "record";
}

ProductModel* VorDatabase::GetProductByCode(std::string_view code) const {
    // Product codes are compared exactly, case included, unlike the name keys of scenarios and
    // rooms.
    return FirstWhere(_products, [code](const ProductModel& p) { return p.ProductCode == code; });
}

std::vector<ProductModel*> VorDatabase::GetProductsByLine(ProductLine line) const {
    return AllWhere(_products, [line](const ProductModel& p) { return p.Line == line; });
}

Scenario* VorDatabase::GetScenario(int id) const {
    return FirstWhere(_scenarios, [id](const Scenario& s) { return s.Id() == id; });
}

Scenario* VorDatabase::GetScenarioByName(std::string_view key) const {
    // A scenario without a name key never matches, not even an empty `key`; the test also guards
    // the dereference.
    return FirstWhere(_scenarios,
                      [key](const Scenario& s) { return s.Name.Key && TextRules::EqualsIgnoringCase(*s.Name.Key, key); });
}

Scenario* VorDatabase::GetScenarioBySceneName(std::string_view sceneName) const {
    // Because case counts here, a scene name in another case can find its variant through
    // GetVariantByName and yet find no scenario here.
    return FirstWhere(_scenarios, [sceneName](const Scenario& s) {
        return std::any_of(s.Variants().begin(), s.Variants().end(),
                           [sceneName](const auto& v) { return v && v->name() == sceneName; });
    });
}

ScenarioVariant* VorDatabase::GetVariantByName(std::string_view sceneName) const {
    for (const auto& scenario : _scenarios)
        if (scenario)
            if (ScenarioVariant* variant = scenario->GetVariantByName(sceneName)) return variant;
    return nullptr;
}

std::vector<Scenario*> VorDatabase::GetAvailableScenarios(bool ownedOnly) const {
    std::vector<Scenario*> out;
    for (const auto& s : _scenarios)
        if (!ownedOnly || (s && s->IsAvailable())) out.push_back(s.get());
    return out;
}

// Walks the collection in the order its codes were added, passing over quantities of 0 or less and
// codes the database does not know. Only a product's own code counts; equivalent codes are not
// consulted. Without a manager the result is empty.
std::vector<InvestigatorModel*> VorDatabase::GetAvailableInvestigators() const {
    std::vector<InvestigatorModel*> found;
    const auto* collection = UserCollectionManager::GetProductCollection();
    if (!collection) return found;
    for (const auto& [code, quantity] : *collection) {
        if (quantity <= 0) continue;
        const ProductModel* product = GetProductByCode(code);
        if (!product) continue;
        for (const auto& ref : product->Investigators)
            if (InvestigatorModel* investigator = ref.get())
                if (std::find(found.begin(), found.end(), investigator) == found.end()) found.push_back(investigator);
    }
    // The names are localized once, in the language current now.
    std::vector<std::pair<std::string, InvestigatorModel*>> named;
    named.reserve(found.size());
    for (InvestigatorModel* investigator : found) named.emplace_back(investigator->Name.LocalizedText(), investigator);
    // Sorting the pairs keeps each name beside its investigator, so no text is looked up during
    // the comparisons. The pointers are then written back over `found`, which has the same length.
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return TextRules::CompareLocalized(a.first, b.first) < 0; });
    for (std::size_t i = 0; i < named.size(); ++i) found[i] = named[i].second;
    return found;
}

std::vector<MythosEventModel*> VorDatabase::GetMythosEventsForTypes(
    const std::vector<const MythosEventTypeModel*>& types) const {
    // Types are matched by record address, not by name. An event without a type has a null pointer
    // here and is returned only if `types` itself contains null.
    return AllWhere(_mythosEvents, [&types](const MythosEventModel& e) {
        return std::find(types.begin(), types.end(), e.Type.get()) != types.end();
    });
}

std::vector<MythosEventModel*> VorDatabase::GetMythosEventsForType(const MythosEventTypeModel* type) const {
    // A null `type` therefore returns the events that have no type.
    return AllWhere(_mythosEvents, [type](const MythosEventModel& e) { return e.Type.get() == type; });
}

RoomModel* VorDatabase::GetRoomByName(std::string_view roomName) const {
    return FirstWhere(_rooms, [roomName](const RoomModel& r) {
        return r.Name.Key && TextRules::EqualsIgnoringCase(*r.Name.Key, roomName);
    });
}

RoomModel* VorDatabase::GetRoomById(int roomId) const {
    return FirstWhere(_rooms, [roomId](const RoomModel& r) { return r.Id() == roomId; });
}

SlidePuzzleModel* VorDatabase::GetRandomSlidePuzzle(Qor::Vor::PicturePuzzleManagerBase::PicturePuzzleType size, int minDifficulty,
                                                    int maxDifficulty) const {
    return RandomOfSize(_puzzlesSlide, size, minDifficulty, maxDifficulty);
}

TowerPuzzleModel* VorDatabase::GetRandomTowerPuzzle(Qor::Vor::TowerPuzzleManagerBase::TowerPuzzleType size, int minDifficulty,
                                                    int maxDifficulty) const {
    return RandomOfSize(_puzzlesTower, size, minDifficulty, maxDifficulty);
}

LockPuzzleModel* VorDatabase::GetRandomLockPuzzle(int minDifficulty, int maxDifficulty) const {
    return RandomInRange(_puzzlesLock, minDifficulty, maxDifficulty);
}

PipePuzzleModel* VorDatabase::GetRandomPipePuzzle(int minDifficulty, int maxDifficulty) const {
    return RandomInRange(_puzzlesPipe, minDifficulty, maxDifficulty);
}

// Size and difficulty must both match here, so 0 does not mean that GetRandomSlidePuzzle finds
// nothing: it falls back to other difficulties of the same size.
int VorDatabase::GetSlidePuzzleCountofSize(Qor::Vor::PicturePuzzleManagerBase::PicturePuzzleType size, int difficulty) const {
    if (!_hasPuzzlesSlide) return -1;
    return static_cast<int>(
        AllWhere(_puzzlesSlide, [&](const SlidePuzzleModel& p) { return p.Size == size && p.Difficulty == difficulty; })
            .size());
}
int VorDatabase::GetLockPuzzleCountofDifficulty(int difficulty) const {
    return CountOfDifficulty(_hasPuzzlesLock, _puzzlesLock, difficulty);
}
int VorDatabase::GetTowerPuzzleCountofDifficulty(int difficulty) const {
    return CountOfDifficulty(_hasPuzzlesTower, _puzzlesTower, difficulty);
}
int VorDatabase::GetPipePuzzleCountofDifficulty(int difficulty) const {
    return CountOfDifficulty(_hasPuzzlesPipe, _puzzlesPipe, difficulty);
}

// The records stay in their arrays and pointers to them remain valid; only what they loaded is
// released. Event logic is asked first whether it is loaded, while items and monsters are told to
// unload in any case.
void VorDatabase::UnloadRuntimeAssets() {
    for (auto& item : _items)
        if (item) item->UnloadAssets();
    for (auto& monster : _monsters)
        if (monster) monster->UnloadAssets();
    for (auto& event : _mythosEvents)
        if (event && event->MythosEventLogic().IsLoaded()) event->MythosEventLogic().Unload();
}

ContentRecord* VorDatabase::FindRecord(std::type_index kind, std::string_view name, std::string& why) const {
    why.clear();
    // The index is keyed by std::string, so the view has to be copied for the search.
    auto it = _index.find(std::string(name));
    std::string other;
    if (it != _index.end()) {
        for (const IndexEntry& entry : it->second) {
            // Only an entry of the requested kind may be returned, because Find casts the result
            // to its type without a further check.
            if (entry.kind == kind) return entry.record;
            // With several other kinds under the name, the last one is reported: asking for an
            // ItemModel 'X' that is indexed as MonsterModel and then RoomModel gives "'X' names a
            // record of kind RoomModel, not ItemModel".
            other = KindName(entry.kind);
        }
    }
    why = !other.empty() ? "'" + std::string(name) + "' names a record of kind " + other + ", not " + KindName(kind)
                : "unknown " + KindName(kind) + " '" + std::string(name) + "'";
    return nullptr;
}
