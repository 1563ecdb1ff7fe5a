/*
 * Puts a monster on the board and holds the state open until its message is answered. OnEnter
 * settles the model, then the point, then spawns, and only then resolves the message, because the
 * default insert names the most recent monster. The early exit and the popup's callback both end
 * in Done.
 */
#include "play/GraphActions/Vor/SpawnMonster.h"

#include "play/GraphActions/Vor/ActionCallbacks.h"
#include "play/GraphActions/Vor/DisplayMessageActions.h"
#include "play/GraphActions/Vor/PacketChecks.h"
#include "play/Views/MessageView/MessageViewManager.h"
#include "play/Vor/MessageLog/Vor_MasterMessageCache.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"
#include "play/Vor/Monsters/Vor_NodeMonster.h"
#include "session/Vor/GameData.h"
#include "session/Vor/Tiles/Vor_SpawnPointManager.h"
#include "session/Vor/Vor_Globals.h"

using Qor::Common::PopupPlacement;

void SpawnMonster::Reset() {
    Monster = ContentRef<MonsterModel>();
    Tile.reset();
    SpawnPoint.reset();
    RequiredTraits = MonsterTraits::None;
    ExcludeTraits = MonsterTraits::None;
    Pivot = PopupCenterOn::Porthole;
    Message = NewMessage();
}

std::string SpawnMonster::ErrorCheck() const {
    return PacketChecks::Problem(Message, {{LocalizationFilterType::RandomItem, "Cannot spawn new items in SpawnMonster action"},
                                           {LocalizationFilterType::RandomMonster, "Cannot spawn additional monsters in SpawnMonster action"}});
}

// An authored SpawnPoint wins over Tile, and Tile over the map-wide pick. A tile that yields no
// point returns null at once, since going on would pick from the whole map. The validity test runs
// however the point was found, so even an authored one can be swapped for a fallback.
Vor_SpawnPoint* SpawnMonster::ChooseSpawnPoint() const {
    Vor_SpawnPoint* point = SpawnPoint.get();
    if (!point && Tile) {
        point = Vor_SpawnPointManager::GetRandomSpawnPointOnTile(Tile.get());
        if (!point) return nullptr;
    }
    if (!point) point = Vor_SpawnPointManager::GetRandomSpawnPoint();
    if (!Vor_SpawnPointManager::IsSpawnPointValid(point)) point = Vor_SpawnPointManager::FindFallback(point);
    return point;
}

void SpawnMonster::OnEnter() {
    MonsterModel* model = Monster.get();
    if (!model) model = Vor_MonsterManager::GetRandomMonster(RequiredTraits, ExcludeTraits);
    // Without a model no point is sought, so the one null test below covers both failures.
    Vor_SpawnPoint* point = model ? ChooseSpawnPoint() : nullptr;
    if (!point) return Done();

    const std::string nameOverride = MonsterName.Key ? *MonsterName.Key : std::string();
    Vor_NodeMonster* monster = Vor_MonsterManager::SpawnMonsterOnSpawnPoint(point, model, nameOverride);
    _nodeSource = monster;
    // A Health of 5 sets Toughness to 5; 0 or unset keeps what the spawn gave.
    if (monster && IsSet(Health) && Get(Health) > 0) monster->Toughness = Get(Health);

    Message.ResolveLocalization(this);
    // The monster's position is passed on only for an authored SpawnPoint, not for a tile or
    // random pick.
    const PopupPlacement placement = SpawnPoint && monster ? PopupPlacement(true, Pivot, monster->transform()->position())
                                                           : PopupPlacement(false, Pivot, glm::vec3(0.0f));
    Vor_MasterMessageCache::AddMessage(GameData::Round(), &Message);
    // The popup is hidden before Done, because the event sent there can lead to a state that shows
    // its own message, which a later Hide would close.
    MessageViewManager::ShowNormal(Message, DisplayMessageBase::StyleOf(monster), placement, ActionCallbacks::Guarded(*this, [this] {
                                       MessageViewManager::Hide();
                                       Done();
                                   }));
}

void SpawnMonster::Done() {
    Finish();
    SendEvent(engine::fsm::EventId::Get(Vor_Globals::Event_Next));
}
