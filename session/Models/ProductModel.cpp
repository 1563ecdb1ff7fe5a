/*
 * Implements the product record: its data fields, its store and picture paths, and its sort order.
 * Ownership and quantity are not kept in the record; both are asked of the user's collection on
 * each call, with the product's own pointer. The store base address is one string shared by all
 * products, so it has to be set before store paths are built from it.
 */
#include "session/Models/ProductModel.h"

#include <stdexcept>

#include "session/Models/TextRules.h"
#include "session/Models/UserCollectionManager.h"

namespace {
// A function-local static is built on first use, so the string exists even if it is set while
// other static objects are still being initialized.
std::string& StoreBase() {
    static std::string base;
    return base;
}
}  // namespace

void ProductModel::Describe(engine::assets::TypeBuilder<ProductModel>& t) {
    ContentRecord::Describe(t);
    t.Field("_productName", &ProductModel::_productName)
        .Field("ProductCode", &ProductModel::ProductCode)
        .Field("_equivalentProductCodes", &ProductModel::_equivalentProductCodes)
        .Field("_productStoreURLName", &ProductModel::_productStoreURLName)
        .Field("CanToggle", &ProductModel::CanToggle)
        .Field("PurchaseAvailable", &ProductModel::PurchaseAvailable)
        .Field("Line", &ProductModel::Line)
        .Field("Monsters", &ProductModel::Monsters)
        .Field("Items", &ProductModel::Items)
        .Field("Investigators", &ProductModel::Investigators)
        .Field("_scenarios", &ProductModel::_scenarios)
        .Field("_tileQuantity", &ProductModel::_tileQuantity);
}

std::string ProductModel::STORE_PATH() { return StoreBase() + "/products/"; }
// Strips trailing slashes because STORE_PATH adds its own: "shop//" is kept as "shop" and gives
// "shop/products/".
void ProductModel::SetStoreBaseAddress(std::string base) {
    while (base.ends_with('/')) base.pop_back();
    StoreBase() = std::move(base);
}

// A list of only empty strings counts as no codes: {""} gives false, {"", "A"} gives true.
bool ProductModel::HasEquivalentProductCodes() const {
    for (const std::string& code : _equivalentProductCodes)
        if (!code.empty()) return true;
    return false;
}

std::optional<std::string> ProductModel::ImagePath() const {
    const std::string base = "Textures/CollectionManager/";
    // Both board game lines share a folder, so "QUV20" gives
    // "Textures/CollectionManager/Product_BoardGame/QUV20"; a figure pack gets another folder and
    // the suffix "_main".
    switch (Line) {
        case ProductLine::Vorrowmere1stEd:
        case ProductLine::Vorrowmere2ndEd: return base + "Product_BoardGame/" + ProductCode;
        case ProductLine::Figures: return base + "Product_Figures/" + ProductCode + "_main";
    }
    return std::nullopt;
}

bool ProductModel::Owned() const { return UserCollectionManager::IsOwned(this, false); }
int ProductModel::Quantity() const { return UserCollectionManager::Quantity(this); }

int ProductModel::CompareTo(const ContentRecord* obj) const {
    // Null is handled before the cast, which would also yield null for it and turn it into the
    // exception.
    if (!obj) return 1;
    const auto* other = dynamic_cast<const ProductModel*>(obj);
    if (!other) throw std::invalid_argument("Argument is not an ProductModel cannot compare.");
    return TextRules::CompareLocalized(ProductName(), other->ProductName());
}
