/*
 * Calls the database's own loader registration, then registers two more types with the engine
 * under the names of their classes.
 */
#include "session/Models/ContentTypes.h"

#include "engine/assets/Registry.h"
#include "session/Models/ScenarioLanguageSupport.h"
#include "session/Models/UserCollectionManager.h"
#include "session/Models/VorDatabase.h"

void RegisterContentTypes() {
    VorDatabase::RegisterLoader();
    engine::assets::Register<ScenarioLanguageSupport>("ScenarioLanguageSupport");
    engine::assets::Register<UserCollectionManager>("UserCollectionManager");
}
