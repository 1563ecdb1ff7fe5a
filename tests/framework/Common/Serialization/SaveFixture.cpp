/*
 * Supplies the scene, fakes and file helpers with which the save tests drive the real
 * GameSerializer. SaveTest builds objects by path, starts the serializer and registers fakes that
 * hand out fixed records on Save and keep what Load gives them. The fakes also note the frame of
 * each call, so a test can check the order of the load steps. Saving spans frames and a write that
 * ends in real time, so StepUntilSaved has to run before a test looks at the result.
 */
#include "SaveFixture.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/Time.h"
#include "engine/fsm/Globals.h"
#include "play/Vor/GameView/Vor_ItemMenuViewManager.h"
#include "play/Vor/GameView/Vor_MonsterMenuViewManager.h"
#include "play/Vor/MessageLog/MasterMessageCache.h"

namespace Qor::Tests {

namespace nrbf = engine::nrbf;
using Common::GameSerializer;

void describe(nrbf::ClassDef<TestGameData>& c) {
    c.name("Qor.Tests.TestGameData").member("Phase", &TestGameData::Phase).member("Objective", &TestGameData::Objective);
}

// Naming the base first does not put its members first: in the stream MonsterId still precedes
// everything from SavedNode.
void describe(nrbf::ClassDef<TestSavedNode>& c) {
    c.name("Qor.Tests.TestSavedNode").base<Common::SavedNode>().member("MonsterId", &TestSavedNode::MonsterId);
}

// A name is redirected once at most, and the base lookup then runs on the result. Names without an
// entry pass through unchanged.
engine::GameObject* TestGameSerializer::FindGameObject(const std::string& name, const SavedObjectData& data) {
    auto it = redirects.find(name);
    return GameSerializer::FindGameObject(it == redirects.end() ? name : it->second, data);
}

nrbf::Any TestGameSerializer::ImplGameSpecificSave() {
    // DescribeRecords never registers this type, so the formatter has no description for it and
    // the write fails as the test wants.
    if (unwritable) return nrbf::Any::share(std::make_shared<UndescribedRecord>());
    return nrbf::Any::share(data);
}

void TestGameSerializer::ImplGameSpecificLoad(const nrbf::Any& gameSpecificData) {
    loadedData = gameSpecificData;
    loadFrame = engine::Time::frameCount();
}

void TestGameSerializer::DescribeRecords(nrbf::Formatter& formatter) {
    // The base call keeps the framework's own records registered. Without it only the two test
    // records would be known.
    GameSerializer::DescribeRecords(formatter);
    formatter.add<TestGameData>().add<TestSavedNode>();
}

void FakeFsmSerializer::Load(const Common::SavedFsmList& saved) {
    loaded = saved;
    loadFrame = engine::Time::frameCount();
}

void FakeFsmSerializer::StartFSMs() {
    // The count reveals a repeated start, which startFrame alone would hide because it keeps just
    // the latest frame.
    ++starts;
    startFrame = engine::Time::frameCount();
}

void FakeNodeSerializer::Load(const std::shared_ptr<Common::SavedNode>& saved) {
    loaded = saved;
    loadFrame = engine::Time::frameCount();
}

void FakeTileSerializer::Load(const std::shared_ptr<Common::SavedTile>& saved) {
    loaded = saved;
    loadFrame = engine::Time::frameCount();
}

// The file check runs at the moment of the request, so the stored flag tells whether the cloud was
// asked before or after the local delete.
void FakeCloud::ManuallyDeleteCloudSlot(int) { deletes.push_back(GameSerializer::DoesSaveFileExist()); }

// The GUID is taken by value, so the coroutine holds its own copy and does not depend on the
// caller's string.
engine::Routine FakeCloud::CoroutineSyncCloudSlot(int, std::string slotGUID) {
    syncs.push_back(std::move(slotGUID));
    // Once true the flag stays true, so a later sync cannot hide an earlier one that overlapped a
    // write.
    writingDuringSync = writingDuringSync || GameSerializer::IsWriting();
    co_await engine::NextFrame{};
}

SaveTest::SaveTest() {
    Common::MasterMessageCache::SetLogStreamOpen(false);
    // The drawers the load unlocks at its end, locked as a script leaves them.
    Object("Drawers/Monsters")->AddComponent<Vor_MonsterMenuViewManager>();
    Object("Drawers/Items")->AddComponent<Vor_ItemMenuViewManager>();
    Vor_MonsterMenuViewManager::SetIsLocked(true);
    Vor_ItemMenuViewManager::SetIsLocked(true);
}

// Each call adds another component and makes `serializer` point to it. An existing "Serializer"
// object would be reused, so a test that starts twice destroys it in between.
TestGameSerializer& SaveTest::StartSerializer() {
    serializer = Object("Serializer")->AddComponent<TestGameSerializer>();
    return *serializer;
}

engine::GameObject* SaveTest::Object(const std::string& path) {
    engine::GameObject* parent = nullptr;
    std::size_t start = 0;
    // Each pass handles one path segment under the parent found so far. For "Board/Hall" the first
    // pass ends at 5 and looks up "/Board", the second ends at 10 and looks up "/Board/Hall", and
    // start then becomes 11, which ends the loop.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        engine::GameObject* found = engine::GameObject::Find("/" + path.substr(0, end));
        if (!found)
            found = engine::GameObject::Create(path.substr(start, end - start), parent ? parent->transform() : nullptr);
        parent = found;
        start = end + 1;
    }
    return parent;
}

void SaveTest::StepUntilSaved() {
    world.Step(3);  // fill, flush, queue
    // The wait uses real time because the write does not depend on stepped frames. A failed ASSERT
    // leaves only this function, and the calling test goes on.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (GameSerializer::IsWriting()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the save file was never written";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    world.Step(4);  // the cloud update and the last frame
}

void SaveTest::RegisterBoard() {
    using namespace Common;
    fsms = Object("Board/Scenario")->AddComponent<FakeFsmSerializer>();
    auto story = std::make_shared<SavedFsm>();
    story->Name = "Story";
    story->ActiveStateName = "Round 2";
    story->ActiveStateIndex = 3;
    auto door = std::make_shared<SavedFsmBool>();
    door->Name = "DoorOpen";
    door->Value = true;
    story->BoolVars = {door};
    auto clues = std::make_shared<SavedFsmInt>();
    clues->Name = "Clues";
    clues->Value = -4;
    story->IntVars = {clues};
    auto leader = std::make_shared<SavedFsmString>();
    leader->Name = "Leader";
    // Leader gets no Value, so the string variable is saved with its default.
    story->StringVars = {leader};
    fsms->records = {story};

    node = Object("Board/Hall")->AddComponent<FakeNodeSerializer>();
    // Stored through a SavedNode pointer, so MonsterId survives only if the derived type is
    // written and read back.
    auto hall = std::make_shared<TestSavedNode>();
    hall->Name = "Board/Hall";
    hall->Visible = true;
    hall->WorldX = 1.5f;
    hall->MonsterId = 17;
    node->record = hall;

    tile = Object("Board/Tiles/T1")->AddComponent<FakeTileSerializer>();
    auto t1 = std::make_shared<SavedTile>();
    t1->Name = "Board/Tiles/T1";
    t1->Visible = true;
    t1->WorldPosX = 2.0f;
    t1->WorldRotW = 1.0f;
    tile->record = t1;

    GameSerializer::RegisterFsm(fsms);
    GameSerializer::RegisterNode(node);
    GameSerializer::RegisterTile(tile);

    engine::fsm::Globals::Declare<bool>("IsHorrorStep", true);
    engine::fsm::Globals::Declare<int>("Round", 3);
    engine::fsm::Globals::Declare<int>("TotalThreat", 7);
    engine::fsm::Globals::Declare<std::string>("Leader", "Ann");
}

std::vector<std::uint8_t> SaveTest::ReadFile(const std::filesystem::path& path) {
    // A file that cannot be opened reads as an empty vector, the same as an empty file, so tests
    // check existence separately.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void SaveTest::WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // Opening truncates an earlier file, and the stream closes on return, so the bytes can be read
    // back at once.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace Qor::Tests
