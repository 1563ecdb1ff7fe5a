#pragma once
// The content database's file: one JSON object, `"type": "VorDatabase"`, with an array of records
// per kind (`_products`, `_investigators`, `_monsterTypes`, `_monsters`, `_items`,
// `_mythosEventTypes`, `_mythosEvents`, `_rooms`, `_tiles`, `_scenarios` with their `_variants`,
// `_puzzlesSlide`, `_puzzlesLock`, `_puzzlesTower`, `_puzzlesPipe`) and `_debugProduct`. Each
// record has `name`, its asset name, unique in its kind (variants: in the whole database). A
// reference is the other record's name, a packet its key, an enumeration a member name, a trait
// set a list of names. Loading builds every record, then checks names and ids and resolves the
// references.

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/LoadError.h"
#include "engine/assets/ReadContext.h"

class VorDatabase;

class VorDatabaseFile {
public:
    /// Fills `db` from a parsed file; gives the faults found (each also logged).
    static std::vector<engine::assets::LoadError> Read(VorDatabase& db, const engine::assets::Json& doc,
                                                       const std::string& file);

private:
    /// Where a record sits in messages: the record (or its owner) and the field of its name.
    using Place = std::pair<std::string, std::string>;
    template <class T>
    static void IndexKind(VorDatabase& db, const std::vector<T*>& records, const std::string& array,
                          std::vector<engine::assets::LoadError>& errors, const std::string& file,
                          const std::vector<Place>& places = {});
    static void Index(VorDatabase& db, std::vector<engine::assets::LoadError>& errors, const std::string& file);
};
