#pragma once
// ItemModel: one item card or story object; InitialItemRandom: one random starting-item draw.

#include <string>

#include "session/Models/ContentEnums.h"
#include "session/Models/ContentRef.h"
#include "session/Models/LocalizationPacket.h"
#include "session/Models/ModelBase.h"

class ItemModel : public FeatureModel {
public:
    static void Describe(engine::assets::TypeBuilder<ItemModel>& t) {
        FeatureModel::Describe(t);
        t.Field("Name", &ItemModel::Name).Field("Type", &ItemModel::Type).Field("Traits", &ItemModel::Traits);
    }

    /// The item's name; saves also find an item by this key.
    LocalizationPacket Name;
    ItemType Type = ItemType::Common;
    ItemTraits Traits = ItemTraits::None;

    bool HasAllTraits(ItemTraits traits) const { return HasAllTraitBits(Traits, traits); }
    bool HasAnyTraits(ItemTraits traits) const { return HasAnyTraitBits(Traits, traits); }
};

class InitialItemRandom {
public:
    static void Describe(engine::assets::TypeBuilder<InitialItemRandom>& t) {
        t.Field("Filter", &InitialItemRandom::Filter)
            .Field("IncludeTraits", &InitialItemRandom::IncludeTraits)
            .Field("ExcludeTraits", &InitialItemRandom::ExcludeTraits);
    }

    ItemFilter Filter = ItemFilter::Spells_And_Common_Items;
    ItemTraits IncludeTraits = ItemTraits::None;  ///< all required; none: no requirement
    ItemTraits ExcludeTraits = ItemTraits::None;  ///< none may be present; none: no exclusion

    /// "Filter: <filter>, Include: <traits>, Exclude: <traits>"; combined traits joined by " | ".
    std::string ToString() const;
};

/// Declared for authoring; nothing reads it.
class InitialItem {
public:
    static void Describe(engine::assets::TypeBuilder<InitialItem>& t) {
        t.Field("mode", &InitialItem::mode).Field("item", &InitialItem::item).Field("Traits", &InitialItem::Traits);
    }
    ItemSelectionMode mode = ItemSelectionMode::RANDOM;
    ContentRef<ItemModel> item;
    ItemTraits Traits = ItemTraits::None;
};

/// Declared for authoring; nothing reads it.
class LocalizedKey {
public:
    static void Describe(engine::assets::TypeBuilder<LocalizedKey>& t) {
        t.Field("File", &LocalizedKey::File).Field("Key", &LocalizedKey::Key);
    }
    std::string File;
    std::string Key;
};
