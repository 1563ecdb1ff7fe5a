#pragma once
// Script actions on items: collect one into the drawer, remove one from play, set one of its
// interaction buttons, and spawn one with a message.

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"
#include "framework/Common/PopupOptions.h"
#include "play/GraphActions/Vor/TargetActionBases.h"
#include "play/Vor/Localization/Vor_LocalizationPacket.h"
#include "session/Models/ContentEnums.h"
#include "session/Models/ContentRef.h"
#include "session/Models/ItemModel.h"
#include "session/Vor/Tiles/Vor_SpawnPoint.h"

class CollectItem : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<CollectItem>& t) { t.Field("Item", &CollectItem::Item); }
    engine::fsm::GameObjectParam Item;
    void OnEnter() override;
};

class RemoveItem : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<RemoveItem>& t) { t.Field("Item", &RemoveItem::Item); }
    engine::fsm::GameObjectParam Item;
    void OnEnter() override;
};

class SetItemInteraction : public ItemActionBase {
public:
    static void Describe(engine::assets::TypeBuilder<SetItemInteraction>& t) {
        ItemActionBase::Describe(t);
        t.Field("Index", &SetItemInteraction::Index)
            .Field("InteractionName", &SetItemInteraction::InteractionName)
            .Field("EventName", &SetItemInteraction::EventName);
    }
    engine::fsm::IntParam Index;
    std::optional<LocalizationPacket> InteractionName;
    engine::fsm::StringParam EventName;

    void PerformAction() override;
    std::string ErrorCheck() const override;
};

/// The spawn settings: a spawn point and a model, each optional, and the draw of a random item.
class SpawnItemBase : public engine::fsm::Action {
public:
    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        t.Field("SpawnPoint", &SpawnItemBase::SpawnPoint)
            .Field("Item", &SpawnItemBase::Item)
            .Field("Filter", &SpawnItemBase::Filter)
            .Field("RequiredTraits", &SpawnItemBase::RequiredTraits)
            .Field("ExcludeTraits", &SpawnItemBase::ExcludeTraits);
    }
    engine::Ref<Vor_SpawnPoint> SpawnPoint;
    ContentRef<ItemModel> Item;
    ItemFilter Filter = ItemFilter::Spells_And_Common_Items;
    ItemTraits RequiredTraits = ItemTraits::None;
    ItemTraits ExcludeTraits = ItemTraits::None;

    void Reset() override;
};

/// Spawns an item (the model, or a random free one) and shows its message until the players go on.
/// When nothing spawns, nothing is shown or logged: the action finishes and sends "NEXT" at once.
class SpawnItem : public SpawnItemBase {
public:
    using PopupCenterOn = Qor::Common::PopupPlacement::PopupCenterOn;

    static void Describe(engine::assets::TypeBuilder<SpawnItem>& t) {
        SpawnItemBase::Describe(t);
        t.Field("Pivot", &SpawnItem::Pivot).Field("Message", &SpawnItem::Message);
    }
    PopupCenterOn Pivot = PopupCenterOn::Porthole;
    Vor_LocalizationPacket Message;

    void Reset() override;
    void OnEnter() override;
    std::string ErrorCheck() const override;

private:
    void Done();
};
