/*
 * Keeps the account's product tags and the local collection in step. Single changes test the
 * signed-in user's record first and send a request only if the tag has to change. The merge goes
 * through the product database, sends missing tags to the account and collects products that only
 * the account knows, which are then stored locally in one go.
 */
#include "cloudsave/CloudSave/VorVelmConnectOnlineFeatures.h"

#include <vector>

#include "cloudsave/CloudSave/AccountAccess.h"
#include "session/Models/ProductModel.h"
#include "session/Models/UserCollectionManager.h"
#include "session/Models/VorDBManager.h"

namespace Qor::Vor::CloudSave {

void VorVelmConnectOnlineFeatures::AddProductToAccount(const std::string& productCode) {
    const std::string tag = ProductTag(productCode);
    if (!HasTag(tag)) AddTag(tag);
}

void VorVelmConnectOnlineFeatures::RemoveProductFromAccount(const std::string& productCode) {
    const std::string tag = ProductTag(productCode);
    if (HasTag(tag)) RemoveTag(tag);
}

void VorVelmConnectOnlineFeatures::SyncUserCollection() {
    const VorDatabase* database = VorDBManager::DB();
    if (!database || !Core::CloudSave::SignedInUser()) return;
    std::vector<const ProductModel*> learned;
    // An owned product without a tag is granted one; a tagged product that is not owned is put
    // aside. If both or neither hold, nothing changes.
    for (const auto& product : database->GetProducts()) {
        if (!product) continue;
        const std::string tag = ProductTag(product->ProductCode);
        const bool tagged = HasTag(tag);
        const bool owned = UserCollectionManager::IsOwned(product.get(), false);
        if (owned && !tagged) AddTag(tag);
        if (tagged && !owned) learned.push_back(product.get());
    }
    if (!learned.empty()) {
        // A tag carries no count, so a learned product gets quantity 1. Saving once after the loop
        // avoids a write for each product.
        for (const ProductModel* product : learned) UserCollectionManager::SetProductQuantity(product, 1);
        UserCollectionManager::SaveUserCollection();
        UserCollectionManager::LoadUserCollection();
    }
    DisplayOnlineFeatures();
}

}  // namespace Qor::Vor::CloudSave
