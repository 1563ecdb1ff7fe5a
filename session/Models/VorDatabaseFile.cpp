/*
 * Turns parsed JSON into a filled VorDatabase in three passes: records are read array by array,
 * then indexed by name and id, then references are resolved against the database. The order
 * matters because a reference may name a record that stands later in the document. A fault in one
 * pass does not stop the next: all of them add to one error list, which is logged at the end and
 * kept in the database by FromText. FromText gives an error result only for text that does not
 * parse or a root that is not marked as a VorDatabase.
 */
#include "session/Models/VorDatabaseFile.h"

#include <functional>
#include <tuple>
#include <set>
#include <unordered_map>

#include "engine/assets/Loaders.h"
#include "engine/assets/detail/Internal.h"
#include "engine/core/Log.h"
#include "session/Models/RecordList.h"
#include "session/Models/VorDatabase.h"

using engine::assets::Json;
using engine::assets::LoadError;
using engine::assets::ReadContext;

namespace {

/// The label of a record in messages: its name, else its place ("_items[3]").
std::string RecordLabel(const Json& element, const std::string& array, std::size_t index) {
    if (element.is_object())
        if (auto it = element.find("name"); it != element.end() && it->is_string() && !it->get<std::string>().empty())
            return it->get<std::string>();
    return array + "[" + std::to_string(index) + "]";
}

// Puts one slot in `out` per element, in document order, whatever Read made of the element. Slot i
// therefore belongs to element i, and later passes must test each slot for null.
template <class T>
void ReadArray(ReadContext& ctx, const Json& value, const std::string& key, RecordArray<T>& out) {
    // A value of the wrong type leaves `out` as it was; the scope puts the member's key on the
    // error.
    if (!value.is_array()) {
        ReadContext::FieldScope at(ctx, key);
        return ctx.WrongType("an array of records", value);
    }
    out.clear();
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Set before the element is read, so that errors raised inside it carry the record's
        // label.
        ctx.SetObjectPath(RecordLabel(value[i], key, i));
        std::unique_ptr<T> record;
        ctx.Read(value[i], record);
        out.push_back(std::move(record));
    }
    // Cleared so that a later error, such as an unknown member of the root, is not put down to the
    // last record.
    ctx.SetObjectPath({});
}

}  // namespace

std::vector<LoadError> VorDatabaseFile::Read(VorDatabase& db, const Json& doc, const std::string& file) {
    ReadContext ctx(file, /*allowReferences=*/false);
    // Stands before the reading because the last pass walks the references it has gathered by
    // then.
    ContentRefBase::Collector collector;
    std::vector<LoadError> errors;
    // FromText has already turned such a root away, so this serves direct callers. Indexing and
    // resolving still run afterwards, on whatever `db` holds.
    if (!doc.is_object()) {
        ctx.WrongType("a VorDatabase object", doc);
    } else {
        // One reader per member of the file; the puzzle arrays also note that the file has them.
        using Reader = std::function<void(const Json&, const std::string&)>;
        // The readers hold references to `ctx` and to the arrays of this `db`, so they must not
        // outlive this call; the map below is local for that reason.
        auto records = [&ctx](auto& out) -> Reader {
            return [&ctx, &out](const Json& v, const std::string& k) { ReadArray(ctx, v, k, out); };
        };
        auto layouts = [&ctx](auto& out, bool& present) -> Reader {
            return [&ctx, &out, &present](const Json& v, const std::string& k) {
                // Set before the array is read: an empty array, or even a value of the wrong type,
                // counts as present.
                present = true;
                ReadArray(ctx, v, k, out);
            };
        };
        const std::unordered_map<std::string, Reader> members = {
            {"_products", records(db._products)},
            {"_investigators", records(db._investigators)},
            {"_monsterTypes", records(db._monsterTypes)},
            {"_monsters", records(db._monsters)},
            {"_items", records(db._items)},
            {"_mythosEventTypes", records(db._mythosEventTypes)},
            {"_mythosEvents", records(db._mythosEvents)},
            {"_rooms", records(db._rooms)},
            {"_tiles", records(db._tiles)},
            {"_scenarios", records(db._scenarios)},
            {"_puzzlesSlide", layouts(db._puzzlesSlide, db._hasPuzzlesSlide)},
            {"_puzzlesLock", layouts(db._puzzlesLock, db._hasPuzzlesLock)},
            {"_puzzlesTower", layouts(db._puzzlesTower, db._hasPuzzlesTower)},
            {"_puzzlesPipe", layouts(db._puzzlesPipe, db._hasPuzzlesPipe)},
            {"_debugProduct",
             [&ctx, &db](const Json& v, const std::string& k) {
                 ReadContext::FieldScope at(ctx, k);
                 ctx.Read(v, db._debugProduct);
             }},
        };
        // Driven by the document, not by the map: a member the document lacks keeps its array
        // untouched and its presence flag unset.
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            // FromText checks this member; without the skip it would be reported as an unknown
            // field.
            if (it.key() == "type") continue;
            auto member = members.find(it.key());
            if (member == members.end()) {
                ReadContext::FieldScope at(ctx, it.key());
                ctx.Error("unknown field");
                continue;
            }
            member->second(it.value(), it.key());
        }
    }
    // The list starts with the reading errors; index errors and then unresolved references are
    // added behind them.
    errors = ctx.errors();
    Index(db, errors, file);
    // Runs after Index so that names from every array can be found. An empty answer means the
    // reference was resolved; otherwise the reference itself tells where it stands.
    for (const ContentRefBase* ref : collector.refs())
        if (std::string why = ref->ResolveIn(db); !why.empty())
            errors.push_back({ref->file(), ref->objectPath(), ref->field(), std::move(why)});
    for (const LoadError& e : errors) engine::Log::Error(e.ToString());
    return errors;
}

// Enters records under their name together with their kind, so different kinds may share a name.
// An item and a room both called "Cellar" give two entries under one key; a second item "Cellar"
// is reported and left out, and the first keeps the entry.
template <class T>
void VorDatabaseFile::IndexKind(VorDatabase& db, const std::vector<T*>& records, const std::string& array,
                                std::vector<LoadError>& errors, const std::string& file, const std::vector<Place>& places) {
    const std::string kindName = VorDatabase::KindName(typeid(T));
    std::unordered_map<int, const T*> ids;
    for (std::size_t i = 0; i < records.size(); ++i) {
        T* record = records[i];
        // A null record is skipped but still counts in i, so labels keep matching positions in the
        // file.
        if (!record) continue;
        std::string label = record->name().empty() ? array + "[" + std::to_string(i) + "]" : record->name();
        std::string nameField = "name";
        // With the default empty `places` the label above stands; otherwise place i must belong to
        // record i.
        if (i < places.size()) std::tie(label, nameField) = places[i];
        if (record->name().empty()) {
            errors.push_back({file, label, nameField, "a record needs a name"});
        } else {
            auto& entries = db._index[record->name()];
            const bool taken = std::any_of(entries.begin(), entries.end(),
                                           [](const VorDatabase::IndexEntry& e) { return e.kind == typeid(T); });
            if (taken)
                errors.push_back({file, label, nameField, "duplicate " + kindName + " name '" + record->name() + "'"});
            else
                entries.push_back({typeid(T), record});
        }
        // An unnamed record is still checked for its id. `ids` lives for one call, so different
        // kinds may use the same id. emplace keeps the first holder: if three records have id 7,
        // the second and third are both reported against the first.
        if constexpr (std::is_base_of_v<ModelBase, T>) {
            auto [it, added] = ids.emplace(record->Id(), record);
            if (!added)
                errors.push_back({file, label, "_id",
                                  "duplicate " + kindName + " id " + std::to_string(record->Id()) + " (also '" +
                                      it->second->name() + "')"});
        }
    }
}

namespace {
// Gives non-owning pointers and keeps nulls, so that positions stay those of the array.
template <class T>
std::vector<T*> Pointers(const RecordArray<T>& records) {
    std::vector<T*> out;
    out.reserve(records.size());
    for (const auto& r : records) out.push_back(r.get());
    return out;
}
}  // namespace

void VorDatabaseFile::Index(VorDatabase& db, std::vector<LoadError>& errors, const std::string& file) {
    // Without this, a second Read into the same database would find its names already taken by the
    // earlier entries.
    db._index.clear();
    IndexKind(db, Pointers(db._products), "_products", errors, file);
    IndexKind(db, Pointers(db._investigators), "_investigators", errors, file);
    IndexKind(db, Pointers(db._monsterTypes), "_monsterTypes", errors, file);
    IndexKind(db, Pointers(db._monsters), "_monsters", errors, file);
    IndexKind(db, Pointers(db._items), "_items", errors, file);
    IndexKind(db, Pointers(db._mythosEventTypes), "_mythosEventTypes", errors, file);
    IndexKind(db, Pointers(db._mythosEvents), "_mythosEvents", errors, file);
    IndexKind(db, Pointers(db._rooms), "_rooms", errors, file);
    IndexKind(db, Pointers(db._tiles), "_tiles", errors, file);
    IndexKind(db, Pointers(db._scenarios), "_scenarios", errors, file);
    IndexKind(db, Pointers(db._puzzlesSlide), "_puzzlesSlide", errors, file);
    IndexKind(db, Pointers(db._puzzlesLock), "_puzzlesLock", errors, file);
    IndexKind(db, Pointers(db._puzzlesTower), "_puzzlesTower", errors, file);
    IndexKind(db, Pointers(db._puzzlesPipe), "_puzzlesPipe", errors, file);
    // Variant names are scene names: unique over the whole database.
    std::vector<ScenarioVariant*> variants;
    // Runs parallel to `variants`, whose running index does not tell the scenario. If the first
    // scenario has two variants, the next one's first variant sits at index 2 but is reported
    // under its own scenario as "_variants[0].name".
    std::vector<Place> places;
    for (std::size_t s = 0; s < db._scenarios.size(); ++s) {
        const Scenario* scenario = db._scenarios[s].get();
        if (!scenario) continue;
        const std::string owner = scenario->name().empty() ? "_scenarios[" + std::to_string(s) + "]" : scenario->name();
        for (std::size_t v = 0; v < scenario->Variants().size(); ++v) {
            // Null variants are added too, with their place, so the two lists stay in step.
            variants.push_back(scenario->Variants()[v].get());
            places.emplace_back(owner, "_variants[" + std::to_string(v) + "].name");
        }
    }
    IndexKind(db, variants, "_variants", errors, file, places);
}

// --- VorDatabase's loading ---

engine::Result<std::unique_ptr<VorDatabase>> VorDatabase::FromText(std::string_view text, std::string file) {
    auto doc = engine::assets::detail::ParseJson(text, file);
    if (!doc) return doc.error();
    const Json& root = doc.value();
    // Tested from left to right, so "type" is looked up only in an object that has it.
    if (!root.is_object() || !root.contains("type") || root["type"] != "VorDatabase")
        return engine::MakeError(file + ": not a content database (\"type\" must be \"VorDatabase\")");
    auto db = std::make_unique<VorDatabase>();
    db->_name = engine::assets::detail::AssetNameOf(file);
    // Content faults do not fail the load: the caller gets the database and must look at
    // _loadErrors.
    db->_loadErrors = VorDatabaseFile::Read(*db, root, file);
    return db;
}

void VorDatabase::RegisterLoader() {
    // Makes repeated calls harmless: only the first one registers the loader.
    static bool done = false;
    if (done) return;
    done = true;
    engine::assets::RegisterLoader(engine::assets::Loader<VorDatabase, engine::assets::AssetSource>{
        .extensions = {".json"},
        .cache = true,
        .build = [](engine::assets::AssetSource&& source,
                    const engine::assets::AssetInfo& info) -> engine::Result<std::shared_ptr<VorDatabase>> {
            // The text is a view of the source's bytes, not a copy; `source` outlives the call.
            auto db = FromText(
                std::string_view(reinterpret_cast<const char*>(source.bytes.data()), source.bytes.size()), info.file);
            if (!db) return db.error();
            return std::shared_ptr<VorDatabase>(std::move(db).value());
        },
    });
}
