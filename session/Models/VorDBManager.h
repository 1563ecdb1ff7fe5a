#pragma once
// Stands for the content database's static access until the collection lands: it holds the
// database that the start-up chain hands over. The owned collection and the component
// availability come with it.

#include "engine/assets/Asset.h"
#include "session/Models/VorDatabase.h"

class VorDBManager {
public:
    /// Takes the database for the rest of the run (an empty handle leaves none).
    static void Initialize(engine::assets::Asset<VorDatabase> database) {
        s_database = std::move(database);
        s_initialized = true;
    }
    /// The database; null before Initialize or when none was handed over. Do not store.
    static VorDatabase* DB() { return s_database.get(); }
    /// Initialize has run.
    static bool IsInitialized() { return s_initialized; }
    /// Forgets the database (tests).
    static void Reset() {
        s_database.reset();
        s_initialized = false;
    }

private:
    inline static engine::assets::Asset<VorDatabase> s_database;
    inline static bool s_initialized = false;
};
