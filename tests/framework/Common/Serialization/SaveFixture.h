#pragma once
// A small game for the save system's tests: a serializer with a record of its own, per-object
// serializers that hand out and take back fixed records, a cloud-save controller whose flags the
// test sets, and a fixture that steps frames until a save has ended.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"
#include "framework/Common/Serialization/GameSerializer.h"
#include "tests/support/QuietCloudSave.h"

namespace Qor::Tests {

/// The game's own record (held in GameSpecificData).
struct TestGameData {
    std::int32_t Phase = 0;
    std::optional<std::string> Objective;
};
void describe(engine::nrbf::ClassDef<TestGameData>& c);

/// A game's node record: its own members, then those of SavedNode.
struct TestSavedNode : Common::SavedNode {
    std::int32_t MonsterId = 0;
};
void describe(engine::nrbf::ClassDef<TestSavedNode>& c);

/// A record the serializer is never told about: a game record holding it cannot be written.
struct UndescribedRecord {
    std::int32_t Value = 0;
};

class TestGameSerializer : public Common::GameSerializer {
public:
    /// What the next saves store; `unwritable` makes the record impossible to serialize.
    std::shared_ptr<TestGameData> data = std::make_shared<TestGameData>();
    bool unwritable = false;
    /// Saved names FindGameObject hands to another object, as a game that re-creates objects does.
    std::map<std::string, std::string> redirects;

    int preloads = 0;
    std::optional<engine::nrbf::Any> loadedData;
    std::uint64_t loadFrame = 0;

    static TestGameSerializer* Published() { return dynamic_cast<TestGameSerializer*>(s_instance.get()); }

protected:
    engine::GameObject* FindGameObject(const std::string& name, const SavedObjectData& data) override;
    void ImplGameSpecificPreload() override { ++preloads; }
    engine::nrbf::Any ImplGameSpecificSave() override;
    void ImplGameSpecificLoad(const engine::nrbf::Any& gameSpecificData) override;
    void DescribeRecords(engine::nrbf::Formatter& formatter) override;
};

class FakeFsmSerializer : public Common::FsmSerializer {
public:
    Common::SavedFsmList records;  ///< handed out by Save
    std::optional<Common::SavedFsmList> loaded;
    std::uint64_t loadFrame = 0;
    std::uint64_t startFrame = 0;
    int starts = 0;

    Common::SavedFsmList Save() override { return records; }
    void Load(const Common::SavedFsmList& saved) override;
    void StartFSMs() override;
};

class FakeNodeSerializer : public Common::NodeSerializer {
public:
    std::shared_ptr<Common::SavedNode> record;
    std::shared_ptr<Common::SavedNode> loaded;
    std::uint64_t loadFrame = 0;

    std::shared_ptr<Common::SavedNode> Save() override { return record; }
    void Load(const std::shared_ptr<Common::SavedNode>& saved) override;
};

class FakeTileSerializer : public Common::TileSerializer {
public:
    std::shared_ptr<Common::SavedTile> record;
    std::shared_ptr<Common::SavedTile> loaded;
    std::uint64_t loadFrame = 0;

    std::shared_ptr<Common::SavedTile> Save() override { return record; }
    void Load(const std::shared_ptr<Common::SavedTile>& saved) override;
};

class FakeCloud : public vor_test::QuietCloudSave {
public:
    /// Per cloud delete: whether the local save file still existed when it was asked for.
    std::vector<bool> deletes;
    std::vector<std::string> syncs;  ///< slot GUIDs, one per slot sync
    bool writingDuringSync = false;  ///< a sync began while a write was still running

    void ManuallyDeleteCloudSlot(int slotIndex) override;
    engine::Routine CoroutineSyncCloudSlot(int slotIndex, std::string slotGUID) override;
};

class SaveTest : public ::testing::Test {
protected:
    SaveTest();

    /// Creates the scene's serializer (its Initialize runs); settings go before this.
    TestGameSerializer& StartSerializer();
    /// An object at `path` ("Board/Hall"), made with its parents when missing.
    engine::GameObject* Object(const std::string& path);
    /// Steps frames until the save routine that Save started has ended.
    void StepUntilSaved();
    /// Registers one serializer of each kind with records of recognisable values.
    void RegisterBoard();

    std::filesystem::path SaveFile() const { return Common::GameSerializer::kFilePath(); }
    static std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);
    static void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

    engine::testing::HeadlessWorld world;
    TestGameSerializer* serializer = nullptr;
    FakeFsmSerializer* fsms = nullptr;
    FakeNodeSerializer* node = nullptr;
    FakeTileSerializer* tile = nullptr;
};

}  // namespace Qor::Tests
