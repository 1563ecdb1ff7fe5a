// The pool ring, delayed spawns and building errors; runtime asset paths and loading; highlight
// resets with and without a full fade.

#include "../Nodes/BoardWorld.h"

#include <chrono>
#include <thread>
#include <vector>

#include "engine/render/Texture.h"
#include "framework/Common/Nodes/HighlightPool.h"
#include "framework/Tools/Pool.h"
#include "framework/Tools/RuntimeAsset.h"

namespace Qor::Tests {
namespace {

class TestPool : public Pool<engine::SpriteRenderer> {
public:
    std::vector<engine::SpriteRenderer*> started;
    // Gives the ring position of an instance by comparing addresses, or -1 when it does not belong
    // to this pool.
    int Slot(engine::SpriteRenderer* r) const {
        for (std::size_t i = 0; i < _pool.size(); ++i)
            if (_pool[i].get() == r) return static_cast<int>(i);
        return -1;
    }

protected:
    // Records each object the pool hands out, in order, so started.back() is the latest spawn and
    // an empty list means nothing was spawned.
    void StartNewObject(engine::SpriteRenderer* o) override { started.push_back(o); }
};

class Pools : public BoardWorld {
protected:
    // Sets the prefab and the size before the step, so that both are in place when the pool's
    // first frame runs. An empty prefab name skips SetPrefab and leaves the pool without a
    // template.
    TestPool* MakePool(const std::string& prefab, int size) {
        auto* pool = engine::GameObject::Create("Pool")->AddComponent<TestPool>();
        if (!prefab.empty()) pool->SetPrefab(prefab);
        pool->SetPoolSize(size);
        host->Step(1);
        return pool;
    }
};

// The ring moves on before it hands out, so with three instances the first spawn takes slot 1 and
// slot 0 comes third. The fourth spawn wraps round to slot 1 again and takes over the instance
// from the first spawn, which therefore ends at x = 3.
TEST_F(Pools, ARingOfThreeHandsOutSlotsOneTwoZeroOne) {
    TestPool* pool = MakePool("Templates/Highlight", 3);
    ASSERT_EQ(pool->Instances().size(), 3u);
    ASSERT_TRUE(pool->PoolParent());
    EXPECT_EQ(pool->PoolParent()->name(), "Pool Parent: engine.SpriteRenderer");
    std::vector<int> slots;
    for (int i = 0; i < 4; ++i) {
        pool->SpawnObject({float(i), 0, 0}, glm::quat(1, 0, 0, 0));
        slots.push_back(pool->Slot(pool->started.back()));
    }
    EXPECT_EQ(slots, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(pool->started.back()->transform()->position(), glm::vec3(3, 0, 0));
}

TEST_F(Pools, ADelayedSpawnWaitsGameTimeAndAnUndelayedOneIsImmediate) {
    TestPool* pool = MakePool("Templates/Highlight", 2);
    engine::SpriteRenderer* got = nullptr;
    pool->SpawnObject({1, 2, 3}, glm::quat(1, 0, 0, 0), 0.0f, [&](engine::SpriteRenderer* r) { got = r; });
    // No frame has run since the call, so an undelayed spawn must have reported its object from
    // inside SpawnObject.
    EXPECT_TRUE(got);
    got = nullptr;
    pool->SpawnObject({1, 2, 3}, glm::quat(1, 0, 0, 0), 0.5f, [&](engine::SpriteRenderer* r) { got = r; });
    // After 0.4 s the 0.5 s delay is still running; the further 0.2 s brings the total to 0.6 s
    // and passes it.
    host->headless().StepSeconds(0.4);
    EXPECT_FALSE(got);
    host->headless().StepSeconds(0.2);
    EXPECT_TRUE(got);
}

TEST_F(Pools, APoolWithoutTemplateOrSizeWarnsAndSpawnsNothing) {
    const struct {
        const char* prefab;
        int size;
        const char* warning;
    } cases[] = {{"", 3, "No prefab for pool"}, {"Templates/Highlight", 0, "Invalid Pool Size given"}};
    for (const auto& c : cases) {
        // Cleared for each case, so a warning from the previous pool cannot satisfy the check for
        // this one.
        host->log().Clear();
        TestPool* pool = MakePool(c.prefab, c.size);
        EXPECT_TRUE(host->log().Has(engine::LogType::Warning, c.warning));
        pool->SpawnObject({0, 0, 0}, glm::quat(1, 0, 0, 0));
        EXPECT_TRUE(pool->started.empty());
    }
}

// A plain TEST, since trimming works on the string alone and needs no world. The first case loses
// both leading folders and the extension, the next two lose one folder each, and a path that is
// already trimmed or empty comes back unchanged.
TEST(RuntimeAssetPath, TrimsTheEditorPrefixesAndTheExtension) {
    const struct {
        const char* path;
        const char* trimmed;
    } cases[] = {{"Assets/Resources/Textures/Door.png", "Textures/Door"},
                 {"Resources/Textures/Door", "Textures/Door"},
                 {"Assets/Textures/Door", "Textures/Door"},
                 {"Textures/Door", "Textures/Door"},
                 {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(RuntimeAsset<engine::Texture>::GetTrimmedPath(c.path), c.trimmed) << c.path;
}

TEST_F(Pools, ARuntimeAssetLoadsOnUseAndAgainAfterAnUnload) {
    RuntimeAsset<engine::Texture> none;
    EXPECT_FALSE(none.HasPath());
    EXPECT_FALSE(none.Asset());
    RuntimeAsset<engine::Texture> tile("Assets/Resources/Textures/Tile.png");
    tile.Unload();  // never loaded: nothing happens
    EXPECT_FALSE(tile.IsLoaded());
    // Asset() itself does the loading, which is why IsLoaded() is false before this call and true
    // after it. The same call after the second Unload reads the texture again.
    ASSERT_TRUE(tile.Asset());
    EXPECT_EQ(tile.Asset()->width(), 64);
    EXPECT_TRUE(tile.IsLoaded());
    tile.Unload();
    EXPECT_FALSE(tile.IsLoaded());
    EXPECT_TRUE(tile.Asset());

    RuntimeAsset<engine::Texture> missing("Assets/Resources/Textures/Nope.png");
    // A failed load gives null and leaves the record unloaded.
    EXPECT_FALSE(missing.Asset());
    EXPECT_FALSE(missing.IsLoaded());

    // A background load whose record moves meanwhile (records in a list that grows) lands in the
    // moved record; the one it was started on may be long gone.
    std::vector<RuntimeAsset<engine::Texture>> records;
    records.emplace_back("Resources/Textures/Node.png");
    // The pool serves here only as a component that can run a coroutine; it gets no prefab and
    // spawns nothing.
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<TestPool>();
    runner->StartCoroutine(records[0].LoadAsync());
    // Growing from one record to 65 makes the vector reallocate, which moves records[0] to a new
    // address while its load is under way.
    for (int i = 0; i < 64; ++i) records.emplace_back("Resources/Textures/Tile.png");
    // The read runs on the thread pool: give it real time.
    for (int i = 0; i < 400 && !records[0].IsLoaded(); ++i) {
        // At most 400 rounds of 5 ms, about two seconds of sleeping, and the loop ends as soon as
        // the record is loaded. The step gives the coroutine its turn to go on.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        host->Step(1);
    }
    EXPECT_TRUE(records[0].IsLoaded());
    // Node.png is 32 wide and Tile.png 64, so the width shows that the right texture arrived. The
    // neighbouring record, never asked to load, must stay unloaded.
    EXPECT_EQ(records[0].Asset()->width(), 32);
    EXPECT_FALSE(records[1].IsLoaded());
}

class Highlights : public BoardWorld {
protected:
    void SetUp() override { LoadBoard(); }
    // Returns the highlight that the pool hands to the callback. The callback captures local
    // variables by reference, so it has to run before HighlightNode returns; the delay of 0 is
    // there for that.
    Common::GameViewHighlight* Spawn(Common::Node* node) {
        Common::GameViewHighlight* got = nullptr;
        Common::HighlightPool::HighlightNode(node, 0.0f, true, [&](Common::GameViewHighlight* h) {
            got = h;
            h->InitializeHighlight(node->NodeSprite(), engine::Color(1, 1, 1, 1));
        });
        return got;
    }
};

TEST_F(Highlights, ClearingPlaysTheFadeOutFromWhereTheFadeInStands) {
    // Fully faded in: the whole 0.3 s fade-out, then one callback.
    Common::GameViewHighlight* h = Spawn(NodeAt("Search1"));
    host->headless().StepSeconds(0.5);
    EXPECT_FLOAT_EQ(h->HighlightRenderer->color().a, 1.0f);
    int calls = 0;
    Common::HighlightPool::ClearHighlight(h, [&] { ++calls; });
    // 0.2 s is still inside the 0.3 s fade-out, so no callback yet; at 0.4 s it is over, and the
    // callback has run exactly once.
    host->headless().StepSeconds(0.2);
    EXPECT_EQ(calls, 0);
    host->headless().StepSeconds(0.2);
    EXPECT_EQ(calls, 1);
    // The instance is reset once the fade ends: its colour is opaque black rather than the
    // faded-out alpha of 0, its scale is 1 and it is back under the pool's parent.
    EXPECT_EQ(h->HighlightRenderer->color(), engine::Color(0, 0, 0, 1));
    EXPECT_EQ(h->transform()->localScale(), glm::vec3(1.0f));
    EXPECT_EQ(h->transform()->parent()->gameObject()->name(), "Pool Parent: Qor.Common.GameViewHighlight");

    // Still fading in (a third of the way): the fade-out is a third as long.
    Common::GameViewHighlight* h2 = Spawn(NodeAt("Item1"));
    host->headless().StepSeconds(0.1);
    calls = 0;
    Common::HighlightPool::ClearHighlight(h2, [&] { ++calls; });
    // The fade-in stood at 0.1 s of 0.3 s, so the way back takes about 0.1 s. A full 0.3 s
    // fade-out would not have called back within 0.17 s.
    host->headless().StepSeconds(0.17);
    EXPECT_EQ(calls, 1);
}

TEST_F(Highlights, ClearHighlightsMovesEveryInstanceBackAndKeepsTheSprites) {
    Common::GameViewHighlight* h = Spawn(NodeAt("Search1"));
    // Moved under the node first, so that the parent check below can pass only if ClearHighlights
    // moves it back. No frame is stepped in between, so the return has to be immediate.
    h->transform()->SetParent(NodeAt("Search1")->transform());
    Common::HighlightPool::ClearHighlights();
    EXPECT_EQ(h->transform()->parent()->gameObject()->name(), "Pool Parent: Qor.Common.GameViewHighlight");
    EXPECT_TRUE(h->HighlightRenderer->sprite()) << "not reset";
    EXPECT_FALSE(h->InUse());
}

}  // namespace
}  // namespace Qor::Tests
