#pragma once
// ProductModel: one physical product (a box or a figure pack), what it holds, and whether the
// user owns it. The core box's code is "QUV20".

#include <optional>
#include <string>
#include <vector>

#include "session/Models/ContentEnums.h"
#include "session/Models/ContentRef.h"
#include "session/Models/InvestigatorModel.h"
#include "session/Models/ItemModel.h"
#include "session/Models/LocalizationPacket.h"
#include "session/Models/MonsterModel.h"

/// How many copies of one monster figure a product holds.
class MonsterComponentEntry {
public:
    static void Describe(engine::assets::TypeBuilder<MonsterComponentEntry>& t) {
        t.Field("monster", &MonsterComponentEntry::monster).Field("count", &MonsterComponentEntry::count);
    }
    ContentRef<MonsterModel> monster;
    int count = 0;
};

/// How many copies of one item card a product holds.
class ItemComponentEntry {
public:
    static void Describe(engine::assets::TypeBuilder<ItemComponentEntry>& t) {
        t.Field("item", &ItemComponentEntry::item).Field("count", &ItemComponentEntry::count);
    }
    ContentRef<ItemModel> item;
    int count = 0;
};

class ProductModel : public ContentRecord {
public:
    static constexpr const char* kCoreBoxCode = "QUV20";

    static void Describe(engine::assets::TypeBuilder<ProductModel>& t);

    /// The web store's product pages: the store's base address (a build setting) + "/products/".
    static std::string STORE_PATH();
    static void SetStoreBaseAddress(std::string base);

    /// The code: unique, the key of the owned collection and of its preferences.
    std::string ProductCode;
    bool CanToggle = false;
    bool PurchaseAvailable = false;
    ProductLine Line = ProductLine::Vorrowmere2ndEd;
    std::vector<MonsterComponentEntry> Monsters;
    std::vector<ItemComponentEntry> Items;
    std::vector<ContentRef<InvestigatorModel>> Investigators;

    const LocalizationPacket& ProductNamePacket() const { return _productName; }
    /// The product's name in the current language.
    std::string ProductName() const { return _productName.LocalizedText(); }
    const std::vector<std::string>& EquivalentProductCodes() const { return _equivalentProductCodes; }
    /// Some equivalent code is neither null nor empty.
    bool HasEquivalentProductCodes() const;
    const std::vector<LocalizationPacket>& Scenarios() const { return _scenarios; }
    int TileQuantity() const { return _tileQuantity; }

    /// The product picture; empty for a line outside the three known ones.
    std::optional<std::string> ImagePath() const;
    std::string StoreUrl() const { return STORE_PATH() + _productStoreURLName; }
    bool Owned() const;
    int Quantity() const;

    /// Orders by the localized name, as investigators do; null gives 1; another kind of record
    /// throws std::invalid_argument.
    int CompareTo(const ContentRecord* obj) const;

    // For records made in code (tests).
    void SetEquivalentProductCodes(std::vector<std::string> codes) { _equivalentProductCodes = std::move(codes); }
    void SetProductName(LocalizationPacket name) { _productName = std::move(name); }

private:
    LocalizationPacket _productName;
    std::vector<std::string> _equivalentProductCodes;
    std::string _productStoreURLName;
    std::vector<LocalizationPacket> _scenarios;
    int _tileQuantity = 0;
};
