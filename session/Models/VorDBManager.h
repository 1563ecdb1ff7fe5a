#pragma once
// VorDBManager: the static access to the content database handed over at start-up and to the
// one pool of free components. Main thread only.

#include <memory>

#include "engine/assets/Asset.h"
#include "session/Models/AvailableComponentsManager.h"
#include "session/Models/VorDatabase.h"

class VorDBManager {
public:
    /// Not used at run time.
    static constexpr const char* kDatabasePath = "Database/Database";

    /// Stores the database and makes an empty component pool, once: with a database stored,
    /// nothing. An empty handle stores nothing.
    static void Initialize(engine::assets::Asset<VorDatabase> database) {
        if (s_database || !database) return;
        s_database = std::move(database);
        s_collectionManager = std::make_unique<AvailableComponentsManager>();
    }
    /// A database is stored.
    static bool IsInitialized() { return static_cast<bool>(s_database); }
    /// Null before Initialize. Do not store.
    static VorDatabase* DB() { return s_database.get(); }
    static AvailableComponentsManager* CollectionManager() { return s_collectionManager.get(); }
    /// Forgets both (tests).
    static void Reset() {
        s_database.reset();
        s_collectionManager.reset();
    }

private:
    inline static engine::assets::Asset<VorDatabase> s_database;
    inline static std::unique_ptr<AvailableComponentsManager> s_collectionManager;
};
