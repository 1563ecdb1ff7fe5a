/*
 * Holds the user's products as quantities by product code and copies them to and from the
 * preferences. At start a coroutine waits for the content database, enters the core box and lets
 * the stored quantities overwrite it. Later changes touch only memory until SaveUserCollection is
 * called. The operations look up the single instance first and do nothing, or give an empty
 * answer, without it.
 */
#include "session/Models/UserCollectionManager.h"

#include <algorithm>

#include "engine/assets/TypeBuilder.h"
#include "framework/Tools/DebugBehaviour.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "session/Models/ProductModel.h"
#include "session/Models/VorDBManager.h"

void UserCollectionManager::Describe(engine::assets::TypeBuilder<UserCollectionManager>&) {}

void UserCollectionManager::Start() { StartCoroutine(CoroutineStart()); }

engine::Routine UserCollectionManager::CoroutineStart() {
    while (!VorDBManager::IsInitialized()) co_await engine::NextFrame{};
    const ProductModel* core = VorDBManager::DB()->GetProductByCode(ProductModel::kCoreBoxCode);
    // A missing core box is only logged: AddProduct ignores null, and the stored quantities still
    // load.
    if (!core)
        DebugBehaviour::LogErrorFormat("The core box \"{0}\" is not in the content database", ProductModel::kCoreBoxCode);
    AddProduct(core, 1);
    LoadUserCollection();  // a stored 0 leaves the core box unowned
}

const UserCollectionManager::ProductCollection* UserCollectionManager::GetProductCollection() {
    UserCollectionManager* self = Instance();
    return self ? &self->_userCollection : nullptr;
}

// This overlays the collection and does not reset it: a product without a stored preference keeps
// its present quantity, which is how the core box keeps its 1 on a first start. Stored codes that
// the database does not know are not read.
void UserCollectionManager::LoadUserCollection() {
    const VorDatabase* db = VorDBManager::DB();
    if (!Instance() || !db) return;
    for (const auto& product : db->GetProducts())
        if (product && QorPlayerPrefs::HasKey(product->ProductCode))
            SetProductQuantity(product.get(), QorPlayerPrefs::GetInt(product->ProductCode, 0));
}

// Walks the database, not the collection, so a removed product is written as 0. The core box
// depends on this: without a stored 0, the next start would give it back its 1.
void UserCollectionManager::SaveUserCollection() {
    const VorDatabase* db = VorDBManager::DB();
    if (!Instance() || !db) return;
    for (const auto& product : db->GetProducts())
        if (product) QorPlayerPrefs::SetInt(product->ProductCode, Quantity(product.get()));
}

void UserCollectionManager::SetProductQuantity(const ProductModel* product, int quantity) {
    UserCollectionManager* self = Instance();
    if (!self || !product) return;
    // Changing an existing entry in place avoids the warning that AddProduct logs for a code
    // already present.
    if (int* stored = self->_userCollection.Find(product->ProductCode)) *stored = quantity;
    else AddProduct(product, quantity);
}

void UserCollectionManager::AddProduct(const ProductModel* product, int quantity) {
    UserCollectionManager* self = Instance();
    if (!self || !product) return;
    if (self->_userCollection.Contains(product->ProductCode))
        DebugBehaviour::LogWarningFormat("Product {0} is already in the collection; its quantity becomes {1}",
                                         product->ProductCode, quantity);
    self->_userCollection.Set(product->ProductCode, quantity);
}

void UserCollectionManager::IncrementProductQuantity(const ProductModel* product) {
    UserCollectionManager* self = Instance();
    if (!self || !product) return;
    const int* stored = self->_userCollection.Find(product->ProductCode);
    SetProductQuantity(product, (stored ? *stored : 0) + 1);
}

// A quantity of 2 becomes 1, and 0 stays 0. An absent code is entered with 0, and a code that
// reaches 0 stays in the collection until RemoveProduct.
void UserCollectionManager::DecrementProductQuantity(const ProductModel* product) {
    UserCollectionManager* self = Instance();
    if (!self || !product) return;
    const int* stored = self->_userCollection.Find(product->ProductCode);
    SetProductQuantity(product, std::max(0, (stored ? *stored : 0) - 1));
}

// Takes the code out of memory only; a quantity still in the preferences comes back at the next
// load unless the collection is saved first.
void UserCollectionManager::RemoveProduct(const ProductModel* product) {
    UserCollectionManager* self = Instance();
    if (!self || !product) return;
    self->_userCollection.Remove(product->ProductCode);
}

bool UserCollectionManager::IsOwned(const ProductModel* product, bool checkEquivalentProduct) {
    UserCollectionManager* self = Instance();
    if (!self || !product) return false;
    auto owned = [self](const std::string& code) {
        const int* quantity = self->_userCollection.Find(code);
        return quantity && *quantity > 0;
    };
    if (owned(product->ProductCode)) return true;
    // Equivalence goes one step: the codes are tested by their own quantities, not through
    // IsOwned, so two products that name each other cannot recurse.
    if (!checkEquivalentProduct || !product->HasEquivalentProductCodes()) return false;
    const auto& codes = product->EquivalentProductCodes();
    return std::any_of(codes.begin(), codes.end(), [&](const std::string& code) { return !code.empty() && owned(code); });
}

int UserCollectionManager::Quantity(const ProductModel* product) {
    if (!IsOwned(product, false)) return 0;
    // Both dereferences rest on the IsOwned test above, which proves that the instance and the
    // entry exist. It must pass false: an owned equivalent would give true with no entry under
    // this code.
    return *Instance()->_userCollection.Find(product->ProductCode);
}

// The manager is tested before the list, so without one even a null list gives false. A null
// product in the list counts as not owned and makes the whole answer false.
bool UserCollectionManager::IsAllOwned(const std::vector<const ProductModel*>* products, bool checkEquivalentProducts) {
    if (!Instance()) return false;
    if (!products) return true;
    return std::all_of(products->begin(), products->end(),
                       [&](const ProductModel* p) { return IsOwned(p, checkEquivalentProducts); });
}

bool UserCollectionManager::IsOneOwned(const std::vector<const ProductModel*>* products, bool checkEquivalentProducts) {
    if (!Instance() || !products) return false;
    return std::any_of(products->begin(), products->end(),
                       [&](const ProductModel* p) { return IsOwned(p, checkEquivalentProducts); });
}
