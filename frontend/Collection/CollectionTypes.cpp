/*
 * Ties the collection menu's component classes, which live in two namespaces, to the names under
 * which the engine's registry knows them.
 */
#include "frontend/Collection/CollectionTypes.h"

#include "engine/assets/Registry.h"
#include "frontend/Collection/CollectionProduct.h"
#include "frontend/Collection/CollectionProductDisplay.h"
#include "frontend/Collection/CollectionProductMenu.h"
#include "frontend/Collection/MenuCollectionManager.h"

namespace Qor::Vor {

void RegisterCollectionTypes() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so a later call stops at the check and registers no name
    // twice.
    done = true;
    using engine::assets::Register;
    Register<MenuCollectionManager>("MenuCollectionManager");
    Register<Common::CollectionProductDisplay>("CollectionProductDisplay");
    Register<Common::CollectionProduct>("CollectionProduct");
    Register<Common::CollectionProductMenu>("CollectionProductMenu");
}

}  // namespace Qor::Vor
