// Resources by path: resolution, typed loads, data assets and copies, counted release, unloading
// unused assets, asynchronous loads.

#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/core/Files.h"

namespace assets_test {
namespace {

using engine::assets::Asset;
using engine::assets::Resources;
using engine::assets::TextAsset;

class ResourcesTest : public AssetsTest {};

TEST_F(ResourcesTest, PathsResolveWithOrWithoutTheirExtension) {
    auto note = Resources::Load<TextAsset>("Texts/Note");
    // Asserted because the handle is used right after; an empty one has nothing to read.
    ASSERT_TRUE(note);
    EXPECT_EQ(note->name(), "Note");
    EXPECT_EQ(note->text(), "A note on the door.\n");
    // The sentence has 19 characters and the line break makes 20, so the bytes are those of the
    // file, with nothing added or trimmed.
    EXPECT_EQ(note->bytes().size(), 20u);
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/Note.txt")->text(), note->text());
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/_version")->text(), "1.2.3#45");  // a file without extension
    // A path cut at its last dot, as editor paths are trimmed, still finds a two-part extension.
    EXPECT_TRUE(Resources::Exists<engine::assets::Template>("Templates/Crate.template"));
    // The requested type decides which extension is tried: Settings finds Game.json here, while
    // Note.txt is not found as Settings in the next line.
    EXPECT_TRUE(Resources::Exists<Settings>("Settings/Game"));
    EXPECT_FALSE(Resources::Exists<Settings>("Texts/Note"));  // data assets are ".json"
}

TEST_F(ResourcesTest, MissingAndOutsidePathsAreRefused) {
    struct Case {
        const char* path;
        const char* error;
    };
    // Each row fails for its own reason, and the message repeats the path as it was given.
    // Texts/../../assets/TestTypes goes down one folder and up two, so it stands one level above
    // the root before it goes down again; beginning with a valid folder does not help it.
    const Case cases[] = {
        {"Texts/Missing", "no resource 'Texts/Missing'"},
        {"../data/Texts/Note", "the resource path '../data/Texts/Note' leaves the resource folder"},
        {"Texts/../../assets/TestTypes", "the resource path 'Texts/../../assets/TestTypes' leaves the resource folder"},
        {"/etc/hostname", "the resource path '/etc/hostname' is absolute"},
        {"", "the resource path is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // TryLoad hands the reason back in its result, where Load below has only an empty handle
        // to give.
        auto r = Resources::TryLoad<TextAsset>(c.path);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().message, c.error);
    }
    // Load gives an empty handle; a resource that is simply missing is not an error to log.
    EXPECT_FALSE(Resources::Load<TextAsset>("Texts/Missing"));
    // Covers the refused paths of the loop as well: a caller who wants such a failure in the log
    // has to write it there.
    EXPECT_EQ(world.log().Count(engine::LogType::Error), 0u);
}

TEST_F(ResourcesTest, DataAssetsLoadByTypeAndCopiesAreIndependent) {
    auto game = Resources::TryLoad<Settings>("Settings/Game");
    ASSERT_TRUE(game.ok()) << game.error().message;
    EXPECT_EQ(game.value()->name(), "Game");
    EXPECT_EQ(game.value()->TypeName(), "Settings");
    EXPECT_EQ(game.value()->title, "The Hall");
    EXPECT_EQ(game.value()->volume, 8);
    EXPECT_EQ(game.value()->curve, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(game.value()->mode, DoorMode::Open);
    EXPECT_TRUE(game.value()->loadErrors().empty());
    // Get() loads the referenced text on demand, so this also checks that the path stored in the
    // file resolves.
    ASSERT_NE(game.value()->readme.Get(), nullptr);
    EXPECT_EQ(game.value()->readme->name(), "Note");

    // The same file as its base type, and as the wrong type.
    auto base = Resources::Load<engine::assets::DataAsset>("Settings/Game");
    // Asking for the base type gives the very object that is already loaded, so one file never
    // exists twice under two handle types here.
    EXPECT_EQ(base.get(), game.value().get());
    // The type named in the file is what counts. A mismatch is an error that names both types, not
    // an empty asset of the requested one.
    auto wrong = Resources::TryLoad<Skin>("Settings/Game");
    ASSERT_FALSE(wrong.ok());
    EXPECT_EQ(wrong.error().message, "'Settings/Game' is a Settings, not a Skin");

    // Counts living Settings objects. The loaded asset is already among them, so the test compares
    // with this value and not with zero.
    const int before = Settings::alive;
    {
        Asset<Settings> copy = engine::assets::CopyAsset(*game.value());
        ASSERT_TRUE(copy);
        EXPECT_EQ(Settings::alive, before + 1);
        // Changing the copy must leave the loaded asset alone, since everyone who loads the path
        // shares that one object.
        copy->title = "Changed";
        EXPECT_EQ(game.value()->title, "The Hall");
        EXPECT_EQ(copy->name(), "Game");
        // The copy keeps the name of its source but has no path.
        EXPECT_TRUE(copy.path().empty());
    }
    EXPECT_EQ(Settings::alive, before);  // a copy goes with its last handle
}

TEST_F(ResourcesTest, BrokenDataAssetsNameTheirFault) {
    engine::testing::TempDir dir;
    Resources::SetRoot(dir.path());
    struct Case {
        const char* text;
        const char* error;
    };
    // The expected texts contain exact positions. In the last row the text {"type": with its
    // trailing space is 9 characters long, so the parser misses a value at column 10.
    const Case cases[] = {
        {R"({"title": "x"})", "Bad.json (field 'type'): a data asset needs a \"type\" naming its type"},
        {R"({"type": "Nope"})", "Bad.json (field 'type'): unknown data asset type 'Nope'"},
        {R"({"type": "Door"})", "Bad.json (field 'type'): 'Door' is not a data asset type"},
        {R"([1])", "Bad.json: expected an object with a \"type\", got array"},
        {R"({"type": )", "Bad.json: parse error at line 1, column 10: syntax error while parsing value - unexpected "
                         "end of input; expected '[', '{', or a literal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // All cases reuse the name Bad.json, so both the file and what was loaded from it must be
        // replaced before the next load.
        ASSERT_TRUE(engine::files::WriteFileAtomic(dir.path() / "Bad.json", c.text).ok());
        Resources::SetRoot(dir.path());  // forget the previous case
        auto r = Resources::TryLoad<engine::assets::DataAsset>("Bad");
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().message, c.error);
    }

    // Field errors are logged and kept on the asset, which loads without them.
    ASSERT_TRUE(engine::files::WriteFileAtomic(dir.path() / "Partly.json",
                                               R"({"type": "Settings", "volume": "loud", "title": "kept"})")
                    .ok());
    auto partly = Resources::TryLoad<Settings>("Partly");
    // A wrong field does not fail the load, so a caller who cares has to look at loadErrors() as
    // well as ok().
    ASSERT_TRUE(partly.ok());
    EXPECT_EQ(partly.value()->title, "kept");
    // "loud" is not a number, so volume keeps the 5 it has without the file, while title is still
    // read from it.
    EXPECT_EQ(partly.value()->volume, 5);
    ASSERT_EQ(partly.value()->loadErrors().size(), 1u);
    EXPECT_TRUE(world.log().Has(engine::LogType::Error,
                                "Partly.json (field 'Settings.volume'): expected int, got string"));

    // A data asset is loaded without a scene, so "A" has nothing to be looked up in. The load
    // succeeds all the same, and the error is logged.
    ASSERT_TRUE(engine::files::WriteFileAtomic(dir.path() / "Pointing.json", R"({"type": "Pointing", "target": "A"})").ok());
    auto pointing = Resources::TryLoad<Pointing>("Pointing");
    ASSERT_TRUE(pointing.ok());
    EXPECT_TRUE(world.log().Has(engine::LogType::Error,
                                "Pointing.json (field 'Pointing.target'): object references are not allowed here "
                                "(there is no object tree)"));
}

TEST_F(ResourcesTest, ASharedAssetIsFreedOnlyWhenBothUsersLetGo) {
    const int before = Settings::alive;
    Asset<Settings> first = Resources::Load<Settings>("Settings/Game");
    Asset<Settings> second = Resources::Load<Settings>("Settings/Game");
    ASSERT_TRUE(first);
    // Both loads return the same object: two users, but only one more Settings alive.
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first.users(), 2);
    EXPECT_EQ(Settings::alive, before + 1);

    // Release gives up this handle's share and empties it. The other handle keeps the asset alive,
    // so the users drop from 2 to 1 and nothing is freed.
    first.Release();
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->title, "The Hall");
    EXPECT_EQ(second.users(), 1);
    EXPECT_EQ(Settings::alive, before + 1);

    // Taken before the last release to show that the cache entry goes together with the asset and
    // doesn't linger as a dead one.
    const std::size_t cached = Resources::cachedCount();
    second.Release();
    EXPECT_EQ(Settings::alive, before);
    EXPECT_EQ(Resources::cachedCount(), cached - 1);

    // A later load reads the file again.
    auto again = Resources::Load<Settings>("Settings/Game");
    ASSERT_TRUE(again);
    EXPECT_EQ(Settings::alive, before + 1);
}

TEST_F(ResourcesTest, UnloadUnusedAssetsFreesWhatNoHandleUses) {
    const int before = Settings::alive;
    // reset() differs from Release() above: dropping the last handle this way leaves the asset in
    // the cache, which gives the unload something to free.
    Resources::Load<Settings>("Settings/Game").reset();  // loaded, then unused but cached
    Asset<TextAsset> kept = Resources::Load<TextAsset>("Texts/Note");
    EXPECT_EQ(Settings::alive, before + 1);

    auto op = Resources::UnloadUnusedAssets();
    EXPECT_FALSE(op->isDone());  // after this frame's deferred destroys
    // The unload does its work during a frame, so Settings must not be expected to be gone before
    // this step.
    world.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(Settings::alive, before);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->text(), "A note on the door.\n");
    // Only the note, whose handle is still held, remains in the cache.
    EXPECT_EQ(Resources::cachedCount(), 1u);
}

// The request is taken by value so that the coroutine frame owns a share of it while suspended.
// The title is a plain pointer, so the string must outlive the routine.
engine::Routine AwaitLoad(std::shared_ptr<engine::assets::ResourceRequest<Settings>> request, std::string* title) {
    co_await request;
    // Writes a text in both outcomes. The test waits until the title is no longer empty, so a
    // failed load shows up as a wrong title and not as an endless wait.
    if (auto asset = request->asset()) *title = asset->title;
    else *title = "error: " + request->error();
}

TEST_F(ResourcesTest, AsyncLoadsAreAwaitedAndShareOneAsset) {
    // Serves only to run the routine, since coroutines are started on a component.
    auto* host = engine::GameObject::Create("Host")->AddComponent<Lamp>();
    auto first = Resources::LoadAsync<Settings>("Settings/Game");
    // Asked for while the first request is still pending, so there is no finished asset in the
    // cache to answer it.
    auto second = Resources::LoadAsync<Settings>("Settings/Game");
    auto missing = Resources::LoadAsync<Settings>("Settings/None");
    EXPECT_FALSE(first->isDone());
    // A missing file is found out in the call itself, so this request is done, with its error,
    // before a frame has run.
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->error(), "no resource 'Settings/None' (as .json)");

    std::string title;
    host->StartCoroutine(AwaitLoad(first, &title));
    ASSERT_TRUE(StepUntil([&] { return !title.empty(); }));
    EXPECT_EQ(title, "The Hall");
    EXPECT_FLOAT_EQ(first->progress(), 1.0f);
    // Nobody awaits the second request; it completes alongside the first and ends up with the same
    // object.
    ASSERT_TRUE(second->isDone());
    EXPECT_EQ(second->asset().get(), first->asset().get());
    EXPECT_EQ(Resources::Load<Settings>("Settings/Game").get(), first->asset().get());

    // A cached asset completes at once.
    auto third = Resources::LoadAsync<Settings>("Settings/Game");
    EXPECT_TRUE(third->isDone());
    EXPECT_EQ(third->asset().get(), first->asset().get());
}

}  // namespace
}  // namespace assets_test
