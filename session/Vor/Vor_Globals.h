#pragma once
// Vor_Globals: the game's shared names (scenes, machine events, sorting and physics layers, the
// machines' global variables, preference keys, the highlight colour) and a few helpers over the
// state-machine runtime's global variables. Main thread only.

#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace engine::fsm {
class Machine;
}

class Vor_Globals {
public:
    static constexpr const char* SCENE_NAME_TITLESCREEN = "TitleScreen";
    static constexpr const char* SCENE_NAME_CUTSCENE = "Cutscene";

    static constexpr const char* Event_Monster_Death_Start = "MONSTER/DEATH/START";
    static constexpr const char* Event_Monster_Evade_Start = "MONSTER/EVADE/START";
    static constexpr const char* Event_Monster_Attack_Start = "MONSTER/ATTACK/START";
    static constexpr const char* Event_Monster_Horror_Start = "MONSTER/HORROR/START";
    static constexpr const char* Event_Monster_Investigator_Attack = "MONSTER/INVESTIGATOR_ATTACK/START";
    static constexpr const char* Event_Begin_Scenario = "BEGIN SCENARIO";
    static constexpr const char* Event_Next = "NEXT";
    static constexpr const char* Event_Begin_Mythos = "BEGIN_MYTHOS";
    static constexpr const char* EVENT_ON_NODE_CLICKED = "NODE CLICKED";
    /// The category of the app's script actions in the authoring lists.
    static constexpr const char* VORROWMERE_CATEGORY = "Vorrowmere";

    static constexpr const char* SortingLayer_GlobalDarkeningLayer = "GlobalDarkeningLayer";
    static constexpr const char* SortingLayer_Highlight = "Highlight";
    static constexpr const char* SortingLayer_Default = "Default";
    static constexpr const char* SortingLayer_WallsDoors = "WallsDoors";
    static constexpr const char* SortingLayer_RoomFeaturesTokens = "RoomFeaturesTokens";
    static constexpr const char* SortingLayer_SearchExploreNPC = "SearchExploreNPC";
    static constexpr const char* SortingLayer_ItemsMonsters = "ItemsMonsters";

    static constexpr const char* Layer_BoardPlane = "BoardPlane";
    static constexpr const char* Layer_Nodes = "Nodes";
    /// The layer of hidden monster nodes.
    static constexpr const char* Layer_InvisibleNode = "InvisibleNode";

    // The machines' global variables (declared by the built-in "MachineGlobals" asset).
    static constexpr const char* FsmGlobalVariableTotalThreat = "TotalThreat";
    static constexpr const char* FsmGlobalVariableUnspentThreat = "UnspentThreat";
    static constexpr const char* FsmGlobalVariableRound = "Round";
    static constexpr const char* FsmGlobalVariableMonsterCount = "MonsterCount";
    static constexpr const char* FsmGlobalVariableAggression = "Aggression";
    static constexpr const char* FsmGlobalVariablePlayerCount = "PlayerCount";
    static constexpr const char* FsmGlobalVariableFireBurning = "FEATURE/FIRE";
    /// The horror step of the Mythos phase is running.
    static constexpr const char* FsmGlobalVariableHorrorStep = "IsHorrorStep";

    // Legacy preference keys, read once by the start-up migration.
    static constexpr const char* Pref_Scenario = "PREF_KEY_SCENARIO";
    static constexpr const char* Pref_Scenario_Variant = "PREF_KEY_SCENARIO_VARIANT";
    static constexpr const char* Pref_Investigators = "PREF_KEY_INVESTIGATORS";
    // Preference keys of the title screen and setup.
    static constexpr const char* Pref_IsFirstStartup = "PREF_KEY_ISFIRSTSTARTUP";
    static constexpr const char* Pref_LastKnownVersion = "PREF_LASTKNOWNVERSION";
    static constexpr const char* Pref_ShowDLCFirst = "PREF_SHOWDLCFIRST";
    static constexpr const char* Pref_VelmoraNetIntroReminder = "PREF_VELMORA_NET_INTRO_REMINDER";

    /// The node highlight colour.
    inline static const engine::Color Color_Highlights{0.2f, 0.75f, 0.2f, 1.0f};

    /// The built-in data asset that declares every global variable of the machines.
    static constexpr const char* kMachineGlobalsAsset = "MachineGlobals";
    /// Declares the globals of kMachineGlobalsAsset in the current world, before any machine
    /// loads; a missing or broken asset is logged. Gives how many were declared.
    static std::size_t DeclareMachineGlobals();

    static bool IsHorrorStep();
    static void SetIsHorrorStep(bool value);
    /// A message pop-up is showing.
    static bool IsShowingMessage();
    /// The interface language is Thai.
    static bool IsThai();
    /// Sends "NODE CLICKED" to `fsm`; nothing for null. Without such an event in the runtime,
    /// logs "Unable to find NODE CLICKED FSM Event" and sends nothing.
    static void InvokeNodeClicked(engine::fsm::Machine* fsm);
    /// The global bool of that name; false for an empty name or no such variable.
    static bool CheckFsmGlobalFlag(std::string_view flagName);
    /// Every global bool false, every global int 0.
    static void ResetFsmGlobals();
    /// Set the global of that name and kind when it exists; nothing otherwise.
    static void SetFsmGlobalBool(std::string_view varName, bool value);
    static void SetFsmGlobalInt(std::string_view varName, int value);
    /// The global int of that name; 0 when there is none.
    static int GetFsmGlobalInt(std::string_view varName);
};
