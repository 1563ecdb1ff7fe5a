#pragma once
// SpawnMonster: spawns a monster (the model, or a random one of the collection) on a spawn point
// and shows its message, logged at once, until the players go on; then hides it and sends "NEXT".
// When nothing spawns, nothing is shown or hidden (another action's message stays): the action
// finishes and sends "NEXT" at once.

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"
#include "framework/Common/PopupOptions.h"
#include "play/Vor/Localization/Vor_LocalizationPacket.h"
#include "session/Models/ContentEnums.h"
#include "session/Models/ContentRef.h"
#include "session/Models/LocalizationPacket.h"
#include "session/Models/MonsterModel.h"
#include "session/Vor/Nodes/Vor_NodeBase.h"
#include "session/Vor/Tiles/Vor_MapTile.h"
#include "session/Vor/Tiles/Vor_SpawnPoint.h"

class Vor_NodeMonster;

class SpawnMonster : public engine::fsm::Action {
public:
    using PopupCenterOn = Qor::Common::PopupPlacement::PopupCenterOn;

    static void Describe(engine::assets::TypeBuilder<SpawnMonster>& t) {
        t.Field("Monster", &SpawnMonster::Monster)
            .Field("Tile", &SpawnMonster::Tile)
            .Field("SpawnPoint", &SpawnMonster::SpawnPoint)
            .Field("RequiredTraits", &SpawnMonster::RequiredTraits)
            .Field("ExcludeTraits", &SpawnMonster::ExcludeTraits)
            .Field("Pivot", &SpawnMonster::Pivot)
            .Field("Message", &SpawnMonster::Message)
            .Field("MonsterName", &SpawnMonster::MonsterName)
            .Field("Health", &SpawnMonster::Health);
    }

    ContentRef<MonsterModel> Monster;
    engine::Ref<Vor_MapTile> Tile;
    engine::Ref<Vor_SpawnPoint> SpawnPoint;
    MonsterTraits RequiredTraits = MonsterTraits::None;
    MonsterTraits ExcludeTraits = MonsterTraits::None;
    PopupCenterOn Pivot = PopupCenterOn::Porthole;
    /// Its inserts name the spawned monster unless authored otherwise.
    Vor_LocalizationPacket Message = NewMessage();
    /// The spawned monster's name, instead of the model's, when it has a key.
    LocalizationPacket MonsterName;
    /// The spawned monster's toughness, instead of the model's, when above 0.
    engine::fsm::IntParam Health;

    static Vor_LocalizationPacket NewMessage() { return Vor_LocalizationPacket(std::string(), LocalizationFilterType::MostRecentMonster); }

    void Reset() override;
    void OnEnter() override;
    std::string ErrorCheck() const override;

private:
    /// The point to spawn on; null when there is none.
    Vor_SpawnPoint* ChooseSpawnPoint() const;
    void Done();

    engine::Ref<Vor_NodeBase> _nodeSource;
};
