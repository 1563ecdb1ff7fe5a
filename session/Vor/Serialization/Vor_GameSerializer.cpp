// Vor_GameSerializer: the game's record in the save, its restore and the clearing before a load.
// Finding (and re-creating) the objects of saved entries is in Vor_GameSerializerObjects.cpp.

#include "session/Vor/Serialization/Vor_GameSerializer.h"

#include "framework/Tools/DebugBehaviour.h"
#include "framework/Tools/Manager.h"
#include "play/Views/MessageView/MessageViewManager.h"
#include "play/Vor/Items/Vor_ItemManager.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"
#include "play/Vor/Mythos/Vor_MythosManager.h"
#include "puzzles/Registry/Vor_PuzzleManager.h"
#include "session/GameController.h"
#include "session/Models/LocalizationPacket.h"
#include "session/Vor/GameData.h"
#include "session/Vor/GameView/Vor_InGameMenuManager.h"
#include "session/Vor/Serialization/Vor_MythosManagerSerializer.h"
#include "session/Vor/Tiles/Vor_MapTileManager.h"
#include "session/Vor/Tiles/Vor_RoomManager.h"

namespace nrbf = engine::nrbf;

void Vor_GameSerializer::RegisterGameRecords() { SetGameRecords(&DescribeGameRecords); }

// Adds to the framework's record classes instead of replacing them: the base call stays first, and
// the game's own classes join the same formatter.
void Vor_GameSerializer::DescribeRecords(nrbf::Formatter& formatter) {
    GameSerializer::DescribeRecords(formatter);
    DescribeGameRecords(formatter);
}

// The record is static and so outlives one serializer instance; a fresh one here keeps values of
// an earlier game out of this game's first save.
void Vor_GameSerializer::Initialize() {
    GameSerializer::Initialize();
    s_VorData = std::make_shared<Vor_SerializedGame>();
}

void Vor_GameSerializer::RegisterMythosSerializer(Vor_MythosManagerSerializer* serializer) {
    if (serializer) s_mythosSerializer = engine::Ref<Vor_MythosManagerSerializer>(serializer);
}

// --- save ---

nrbf::Any Vor_GameSerializer::ImplGameSpecificSave() {
    // Both checks come before the first write to the record, so a failed save returns an empty Any
    // and leaves s_VorData as it was.
    if (!GetSerializedGame()) {
        DebugBehaviour::LogError("No base game data");
        return {};
    }
    Vor_MythosManagerSerializer* mythos = s_mythosSerializer.get();
    if (!mythos) {
        DebugBehaviour::LogError("Mythos serializer is null");
        return {};
    }
    // The record is kept between saves and refilled in place; it is made here only when Initialize
    // or a load has not done so already.
    if (!s_VorData) s_VorData = std::make_shared<Vor_SerializedGame>();
    Vor_SerializedGame& data = *s_VorData;
    data.CurrentPhase = GameController::CurrentPhase();
    if (const auto objective = GameController::CurrentObjective(); objective && objective->Key)
        data.CurrentObjectiveKey = objective->Key;
    data.WinCutsceneId = static_cast<std::int32_t>(GameController::CurrentWinCutscene());
    data.LoseCutsceneId = static_cast<std::int32_t>(Vor_InGameMenuManager::LoseScenarioCutscene);
    data.MythosData = mythos->Save();
    // No result from the puzzle manager becomes an empty array, so puzzles written by the previous
    // save do not stay in the reused record. The rooms on the next line follow the same rule.
    data.PuzzleData = Qor::Vor::Vor_PuzzleManager::Save().value_or(Qor::Vor::SavedPuzzleArray{});
    // The call is also handed CurrentRoomData, which no other line of this method fills; the
    // returned list goes to RoomData.
    data.RoomData = Vor_RoomManager::Save(data.CurrentRoomData).value_or(Vor_RoomManager::SavedRooms{});
    return nrbf::Any::share(s_VorData);
}

// --- load ---

void Vor_GameSerializer::ImplGameSpecificPreload() {
    // Has to run before ImplGameSpecificLoad. The load adds the saved story events to the queue
    // one by one, so events still waiting from the running game would otherwise stay in front of
    // them.
    Manager<Vor_NodeMonster>::RemoveAll(true);
    Manager<Vor_NodeItem>::RemoveAll(true);
    Vor_MapTileManager::ClearTiles(false);
    Vor_RoomManager::ClearRooms(false);
    Vor_MythosManager::ClearStoryQueue();
}

void Vor_GameSerializer::ImplGameSpecificLoad(const nrbf::Any& gameSpecificData) {
    // The record and the mythos serializer are both checked before anything is restored, so either
    // early return leaves the running game's values alone.
    const std::shared_ptr<Vor_SerializedGame> loaded = gameSpecificData.shared<Vor_SerializedGame>();
    if (!loaded) {
        DebugBehaviour::LogError("No Vor data found!");
        return;
    }
    Vor_MythosManagerSerializer* mythos = s_mythosSerializer.get();
    if (!mythos) {
        DebugBehaviour::LogError("Mythos serializer is null");
        return;
    }
    if (!s_VorData) s_VorData = std::make_shared<Vor_SerializedGame>();
    s_VorData->MythosData = loaded->MythosData;  // the rest is refilled by the next save

    mythos->Load(loaded->MythosData);
    Qor::Vor::Vor_PuzzleManager::Load(loaded->PuzzleData);
    Vor_RoomManager::Load(loaded->RoomData, loaded->CurrentRoomData);
    LoadCounters();
    MessageViewManager::Hide();
    GameController::LoadPhase(loaded->CurrentPhase);  // a phase it does not know changes nothing
    if (loaded->CurrentObjectiveKey)
        GameController::SetCurrentObjective(std::make_shared<LocalizationPacket>(*loaded->CurrentObjectiveKey));
    LoadEndings(*loaded);
}

// Restores three counters independently of each other: one that is missing from the save is logged
// and keeps its present value, while the others are still applied.
void Vor_GameSerializer::LoadCounters() {
    // From the saved globals, not the session record: the two are written apart.
    const auto record = GetSerializedGame();
    // Null when there is no base record or it has no globals. The lookup then fails for each name,
    // which gives three logged errors and no change.
    const auto* ints = record && record->GlobalVariables ? &record->GlobalVariables->IntVars : nullptr;
    auto find = [ints](const char* name) -> const Qor::Common::SavedFsmInt* {
        if (!ints) return nullptr;
        // Null entries are skipped, and with duplicate names the first one wins.
        for (const auto& v : *ints)
            if (v && v->Name == name) return v.get();
        return nullptr;
    };
    // The lambdas capture nothing, so they convert to plain function pointers. That lets one table
    // hold setters with different parameters, such as SetRound with its extra flag.
    const struct {
        const char* name;
        void (*apply)(int);
    } counters[] = {
        {"UnspentThreat", [](int v) { GameData::SetUnspentThreat(v); }},
        {"TotalThreat", [](int v) { GameData::SetTotalThreat(v); }},
        {"Round", [](int v) { GameData::SetRound(v, false); }},
    };
    for (const auto& counter : counters) {
        if (const auto* saved = find(counter.name))
            counter.apply(saved->Value);
        else
            DebugBehaviour::LogError(std::string("Unable to load ") + counter.name + " global variable");
    }
}

void Vor_GameSerializer::LoadEndings(const Vor_SerializedGame& loaded) {
    // An ending the game does not know is stored as it is: the cutscenes play the defeat screen.
    GameController::SetCurrentWinCutscene(static_cast<Cutscene>(loaded.WinCutsceneId));
    // Zero is the field's default and means that no ending was saved, so the menu keeps the one it
    // has. The win ending above has no such test and is set even when it is 0.
    if (loaded.LoseCutsceneId != 0)
        Vor_InGameMenuManager::ChangeLoseScenarioCutscene(static_cast<Cutscene>(loaded.LoseCutsceneId));
}
