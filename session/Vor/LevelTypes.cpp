/*
 * Fills the asset registry with the game's component types and then registers the save records.
 * Each type is registered under a string equal to its class name, and the string is what content
 * refers to, so the two should be changed with care: a renamed string no longer matches scenes
 * that use the old one.
 */
#include "session/Vor/LevelTypes.h"

#include "engine/assets/Registry.h"
#include "session/GameController.h"
#include "session/Vor/Camera/Vor_CameraController.h"
#include "session/Vor/Nodes/Vor_NodeBase.h"
#include "play/Vor/Items/Vor_ItemManager.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"
#include "play/Vor/Mythos/Vor_MythosManager.h"
#include "session/Vor/Serialization/Vor_GameSerializer.h"
#include "session/Vor/Serialization/Vor_MythosManagerSerializer.h"
#include "session/Vor/Serialization/Vor_NodeSerializer.h"
#include "session/Vor/Serialization/Vor_TileSerializer.h"
#include "session/Vor/Vor_ScenarioController.h"

void RegisterLevelTypes() {
    using engine::assets::Register;
    // A component that scenes are to name needs its own line here; registering one class does not
    // register classes derived from it or used beside it.
    Register<GameController>("GameController");
    Register<Vor_ScenarioController>("Vor_ScenarioController");
    Register<Vor_CameraController>("Vor_CameraController");
    Register<Vor_NodeBase>("Vor_NodeBase");
    Register<Vor_NodeFeature>("Vor_NodeFeature");
    Register<Vor_NodeSerializer>("Vor_NodeSerializer");
    Register<Vor_TileSerializer>("Vor_TileSerializer");
    Register<Vor_GameSerializer>("Vor_GameSerializer");
    Register<Vor_MythosManagerSerializer>("Vor_MythosManagerSerializer");
    Register<Vor_MonsterManager>("Vor_MonsterManager");
    Register<Vor_NodeMonster>("Vor_NodeMonster");
    Register<Vor_ItemManager>("Vor_ItemManager");
    Register<Vor_NodeItem>("Vor_NodeItem");
    Register<Vor_MythosManager>("Vor_MythosManager");
    Register<Vor_MythosEvent>("Vor_MythosEvent");
    // Every reader of a whole save needs the game's records, also before a game serializer exists.
    Vor_GameSerializer::RegisterGameRecords();
}
