/*
 * Collects items into the drawer, removes them, sets their interaction buttons and spawns new ones
 * with a message. The collecting and removing actions finish within their entry, whether or not an
 * item was found. SpawnItem chooses a model, places it and shows the message, then waits for the
 * players' answer; that answer and the case without a model both end in Done.
 */
#include "play/GraphActions/Vor/ItemActions.h"

#include <memory>

#include "framework/Tools/Manager.h"
#include "play/GraphActions/Vor/ActionCallbacks.h"
#include "play/GraphActions/Vor/DisplayMessageActions.h"
#include "play/GraphActions/Vor/PacketChecks.h"
#include "play/Views/MessageView/MessageViewManager.h"
#include "play/Vor/Items/Vor_ItemManager.h"
#include "play/Vor/MessageLog/Vor_MasterMessageCache.h"
#include "session/Vor/GameData.h"
#include "session/Vor/Vor_Globals.h"

using Qor::Common::PopupPlacement;

namespace {
// Null when the variable is unset, holds no object, or holds one without a Vor_NodeItem, so
// callers need a single test.
Vor_NodeItem* ItemOn(const engine::fsm::Action& action, const engine::fsm::GameObjectParam& variable) {
    engine::GameObject* object = action.IsSet(variable) ? action.Get(variable).get() : nullptr;
    return object ? object->GetComponent<Vor_NodeItem>() : nullptr;
}
}  // namespace

void CollectItem::OnEnter() {
    if (Vor_NodeItem* item = ItemOn(*this, Item)) Manager<Vor_NodeItem>::AddItem(item);
    Finish();
}

void RemoveItem::OnEnter() {
    if (Vor_NodeItem* item = ItemOn(*this, Item)) Manager<Vor_NodeItem>::RemoveItem(item, false);
    Finish();
}

void SetItemInteraction::PerformAction() {
    // An incomplete setting leaves the item's button as it was. InteractionName is an optional, so
    // the test asks whether a name was authored, not whether its key is filled.
    if (!IsSet(Index) || !InteractionName || !IsSet(EventName)) return;
    std::string eventName = Get(EventName);
    if (eventName.empty()) return;
    // Each call makes its own shared copy of the name, so the item can keep it after this action
    // is gone.
    _item->SetInteractionOption(Get(Index), std::make_shared<LocalizationPacket>(*InteractionName), std::move(eventName));
}

std::string SetItemInteraction::ErrorCheck() const {
    // Only a literal can be judged while authoring. The text of a bound variable is known at run
    // time, which is why PerformAction tests for an empty name again.
    if (EventName.IsUnset() || (EventName.IsLiteral() && EventName.literal().empty())) return "Event Name cannot be null";
    return {};
}

void SpawnItemBase::Reset() {
    SpawnPoint.reset();
    Item = ContentRef<ItemModel>();
    Filter = ItemFilter::Spells_And_Common_Items;
    RequiredTraits = ItemTraits::None;
    ExcludeTraits = ItemTraits::None;
}

void SpawnItem::Reset() {
    SpawnItemBase::Reset();
    Pivot = PopupCenterOn::Porthole;
    Message = Vor_LocalizationPacket();
}

std::string SpawnItem::ErrorCheck() const {
    return PacketChecks::Problem(Message, {{LocalizationFilterType::RandomItem, "Cannot spawn additional items in SpawnItem action"},
                                           {LocalizationFilterType::RandomMonster, "Cannot spawn new random monster in SpawnItem action"}});
}

void SpawnItem::OnEnter() {
    ItemModel* model = Item.get();
    // The authored model wins; the filter and traits count only when none is set.
    if (!model) model = Vor_ItemManager::GetRandomItem(Filter, RequiredTraits, ExcludeTraits);
    if (!model) return Done();

    Vor_NodeItem* item = nullptr;
    // Stays in use without a spawn point, or when the point yields no item; the item's position is
    // read only after the null test below.
    PopupPlacement placement(false, Pivot, glm::vec3(0.0f));
    if (Vor_SpawnPoint* point = SpawnPoint.get()) {
        item = Vor_ItemManager::SpawnItemOnSpawnPoint(point, model);
        if (item) placement = PopupPlacement(true, Pivot, item->transform()->position());
    } else {
        item = Vor_ItemManager::SpawnItem(model);
    }
    // Resolved before it is shown; the answer then logs this same packet, so the log matches what
    // the players read.
    Message.ResolveLocalization(this);
    MessageViewManager::ShowNormal(Message, DisplayMessageBase::StyleOf(item), placement, ActionCallbacks::Guarded(*this, [this] {
                                       Vor_MasterMessageCache::AddMessage(GameData::Round(), &Message);
                                       MessageViewManager::Hide();
                                       Done();
                                   }));
}

void SpawnItem::Done() {
    Finish();
    SendEvent(engine::fsm::EventId::Get(Vor_Globals::Event_Next));
}
