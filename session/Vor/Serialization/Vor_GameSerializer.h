#pragma once
// Vor_GameSerializer: the game's layer on the framework's save. It fills the save's game record
// (phase, objective, endings, mythos deck and queue, puzzles in progress, rooms), restores it,
// clears the board before a load and, during a load, spawns again the monsters and items that the
// game had spawned at run time. One instance lives in the scenario scene.
//
// The save file is outside input (cloud save downloads it): a saved name only selects an object of
// the loaded scenes, an id or name key only a database record, and a value out of range changes
// nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "framework/Common/Serialization/GameSerializer.h"
#include "puzzles/Registry/SavedPuzzle.h"
#include "session/Vor/Serialization/Vor_SaveRecords.h"
#include "session/Vor/Tiles/SavedRoom.h"

class Vor_MythosManagerSerializer;

class Vor_GameSerializer : public Qor::Common::GameSerializer {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_GameSerializer>&) {}

    /// The game's record, held in GameSpecificData.
    struct Vor_SerializedGame {
        GamePhase CurrentPhase = GamePhase::Invalid;
        std::shared_ptr<Qor::Vor::SavedMythosManager> MythosData;
        Qor::Vor::SavedPuzzleArray PuzzleData;
        std::vector<std::shared_ptr<Qor::Vor::SavedRoom>> RoomData;
        std::shared_ptr<Qor::Vor::SavedRoom> CurrentRoomData;
        std::optional<std::string> CurrentObjectiveKey;
        bool IsWinEnabled = false;  ///< never written nor read
        std::int32_t WinCutsceneId = 0;
        /// The in-game menu's manual-quit ending; 0 (none) in older saves.
        std::int32_t LoseCutsceneId = 0;
    };

    /// The record classes of the game that a whole save holds; given to the framework at start
    /// (RegisterGameRecords), so the readers that run before any instance read them too.
    static void DescribeGameRecords(engine::nrbf::Formatter& formatter);
    /// Hands DescribeGameRecords to the framework; once at start, before the save paths are set.
    static void RegisterGameRecords();

    /// A null serializer is ignored; a later one replaces an earlier one.
    static void RegisterMythosSerializer(Vor_MythosManagerSerializer* serializer);

protected:
    void Initialize() override;
    engine::GameObject* FindGameObject(const std::string& name, const SavedObjectData& objectSpecificData) override;
    void ImplGameSpecificPreload() override;
    engine::nrbf::Any ImplGameSpecificSave() override;
    void ImplGameSpecificLoad(const engine::nrbf::Any& gameSpecificData) override;
    void DescribeRecords(engine::nrbf::Formatter& formatter) override;

private:
    engine::GameObject* FindMonster(const std::string& name, Qor::Vor::Vor_SavedNodeMonster& saved,
                                    const SavedObjectData& data);
    engine::GameObject* FindItem(const std::string& name, Qor::Vor::Vor_SavedNodeItem& saved, const SavedObjectData& data);
    static void LoadCounters();
    static void LoadEndings(const Vor_SerializedGame& loaded);

    inline static std::shared_ptr<Vor_SerializedGame> s_VorData;
    /// Reads null once the mythos manager's object is gone, so a later game never reaches it.
    inline static engine::Ref<Vor_MythosManagerSerializer> s_mythosSerializer;
};

void describe(engine::nrbf::ClassDef<Vor_GameSerializer::Vor_SerializedGame>& c);
