// Bundles in memory: finding assets, typed and asynchronous loads, scene bundles, unloading, and
// bytes that are not bundles.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/assets/TextAsset.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleBuilder.h"
#include "engine/bundles/Zip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/HeadlessWorld.h"

namespace bundles = engine::bundles;
using engine::assets::TextAsset;

namespace {

// The helper returns a value, so it cannot use ASSERT_, which needs a void function. A refused
// asset or a failed build is recorded as a test failure and the helper goes on; a failed build
// gives an empty vector, which Open then reports as well.
std::vector<std::uint8_t> Build(const std::string& name,
                                std::vector<std::pair<std::string, std::string>> assets) {
    bundles::BundleBuilder builder(name);
    for (auto& [asset, bytes] : assets) EXPECT_TRUE(builder.Add(asset, bytes).ok()) << asset;
    auto built = builder.Build();
    EXPECT_TRUE(built.ok()) << built.error().message;
    return built.ok() ? built.value() : std::vector<std::uint8_t>{};
}

// A bundle that does not open gives null besides the recorded failure, so callers assert on the
// pointer before they use it.
std::shared_ptr<bundles::AssetBundle> Open(std::vector<std::uint8_t> bytes) {
    auto bundle = bundles::AssetBundle::LoadFromMemory(std::move(bytes));
    EXPECT_TRUE(bundle.ok()) << bundle.error().message;
    return bundle.ok() ? bundle.value() : nullptr;
}

class AssetBundleTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so each test steps a world of its own.
    // Asynchronous loads need it: their requests finish while StepUntil advances frames.
    engine::testing::HeadlessWorld world;
};

TEST_F(AssetBundleTest, AssetsAreFoundByFileNameOrStemInAnyCase) {
    auto bundle = Open(Build("localization/main", {{"Localization_en.csv", "KEY,English\n"},
                                                   {"Localization_fr.csv", "KEY,French\n"}}));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->name(), "localization/main");
    EXPECT_FALSE(bundle->isManifestBundle());
    EXPECT_EQ(bundle->GetAllAssetNames(),
              (std::vector<std::string>{"Localization_en.csv", "Localization_fr.csv"}));
    EXPECT_FALSE(bundle->isStreamedSceneAssetBundle());
    // The four spellings cover stem and full file name, each in the stored case and in another.
    // All must reach the French file and not its English neighbour, whose name differs in two
    // letters.
    for (const char* name :
         {"Localization_fr", "localization_fr", "Localization_fr.csv", "LOCALIZATION_FR.CSV"})
        EXPECT_EQ(bundle->LoadBytes(name).value(), "KEY,French\n") << name;
    auto missing = bundle->LoadBytes("Localization_de");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message, "bundle 'localization/main' has no asset 'Localization_de'");
    EXPECT_FALSE(bundle->Contains(".bundle"));  // the index is no asset
}

TEST_F(AssetBundleTest, AsynchronousTypedLoadsFinishOnALaterFrame) {
    auto bundle = Open(Build("localization/main", {{"Localization_en.csv", "KEY,English\n"}}));
    ASSERT_TRUE(bundle);
    auto text = bundle->LoadAssetAsync<TextAsset>("Localization_en");
    auto missing = bundle->LoadAssetAsync<TextAsset>("Localization_xx");
    // No frame has run since the call, so even a load whose bytes are already in memory must still
    // be pending here.
    EXPECT_FALSE(text->isDone());
    ASSERT_TRUE(world.StepUntil([&] { return text->isDone(); }));
    ASSERT_TRUE(text->asset()) << text->error();
    EXPECT_EQ(text->asset()->text(), "KEY,English\n");
    // There is no second wait: this request was made in the same frame as the one above, and a
    // failing load must not take longer than a successful one.
    ASSERT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->asset());
    EXPECT_EQ(missing->error(), "bundle 'localization/main' has no asset 'Localization_xx'");
}

TEST_F(AssetBundleTest, UnloadKeepsTheObjectsTakenAndRefusesLaterLoads) {
    auto bundle = Open(Build("localization/main", {{"Localization_en.csv", "KEY,English\n"}}));
    ASSERT_TRUE(bundle);
    auto taken = bundle->LoadAsset<TextAsset>("Localization_en");
    ASSERT_TRUE(taken.ok()) << taken.error().message;
    // This load is started but gets no frame before Unload, so it is caught half-way. It must end
    // with an error rather than hang or deliver the asset, while the object taken above keeps its
    // text.
    auto pending = bundle->LoadAssetAsync<TextAsset>("Localization_en");
    bundle->Unload();
    EXPECT_TRUE(bundle->isUnloaded());
    EXPECT_EQ(taken.value()->text(), "KEY,English\n");
    ASSERT_TRUE(world.StepUntil([&] { return pending->isDone(); }));
    EXPECT_FALSE(pending->asset());
    EXPECT_EQ(pending->error(), "bundle 'localization/main' is unloaded");
    EXPECT_FALSE(bundle->LoadBytes("Localization_en").ok());
}

TEST_F(AssetBundleTest, ManifestBundleHoldsTheManifestAsset) {
    bundles::AssetBundleManifest manifest("0.1.0", "Linux");
    ASSERT_TRUE(manifest.Add({"scenarios", std::string(64, '0'), {}}).ok());
    auto bytes = bundles::BuildManifestBundle(manifest);
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;
    auto bundle = Open(bytes.value());
    ASSERT_TRUE(bundle);
    // The bundle's name equals the platform string given to the manifest above, and the manifest
    // itself is then loaded like an ordinary typed asset under its fixed name.
    EXPECT_EQ(bundle->name(), "Linux");
    EXPECT_TRUE(bundle->isManifestBundle());
    auto request =
        bundle->LoadAssetAsync<bundles::AssetBundleManifest>(bundles::AssetBundleManifest::kAssetName);
    ASSERT_TRUE(world.StepUntil([&] { return request->isDone(); }));
    ASSERT_TRUE(request->asset()) << request->error();
    EXPECT_EQ(request->asset()->GetAllAssetBundles(), (std::vector<std::string>{"scenarios"}));
}

TEST_F(AssetBundleTest, SceneBundleScenesLoadByNameWhileTheBundleIsLoaded) {
    // One scene name is the beginning of the other, so a lookup by prefix could confuse Hall_v1
    // with Hall_v10. The differing root objects, Board and Board10, tell which scene was really
    // loaded.
    auto bundle =
        Open(Build("scenarios",
                   {{"Hall_v1.scene.json", R"({"objects":[{"name":"Board","children":[{"name":"Node"}]}]})"},
                    {"Hall_v10.scene.json", R"({"objects":[{"name":"Board10"}]})"}}));
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->isStreamedSceneAssetBundle());
    EXPECT_EQ(bundle->GetAllScenePaths(),
              (std::vector<std::string>{"Hall_v1.scene.json", "Hall_v10.scene.json"}));
    EXPECT_EQ(bundles::SceneNameOfPath(bundle->GetAllScenePaths()[0]), "Hall_v1");

    // LoadScene gets only a name and no bundle, so an open bundle has to make its scenes known to
    // the SceneManager by itself. The file name with its ending works too, as the second load
    // shows.
    auto scene = engine::SceneManager::LoadScene("Hall_v1", engine::LoadSceneMode::Additive);
    ASSERT_TRUE(scene.ok()) << scene.error().message;
    // Node is a child of Board, so the scene has two objects but a single root.
    ASSERT_EQ(scene.value()->rootCount(), 1u);
    EXPECT_EQ(scene.value()->GetRootGameObjects()[0]->name(), "Board");
    auto byPath = engine::SceneManager::LoadScene("Hall_v10.scene.json", engine::LoadSceneMode::Additive);
    ASSERT_TRUE(byPath.ok()) << byPath.error().message;

    bundle->Unload();
    EXPECT_EQ(scene.value()->GetRootGameObjects()[0]->name(), "Board");  // loaded scenes stay
    engine::testing::LogCapture log;
    auto afterUnload = engine::SceneManager::LoadScene("Hall_v1", engine::LoadSceneMode::Additive);
    ASSERT_FALSE(afterUnload.ok());
    // The message still names both scene file and bundle, so the scene manager must tell an
    // unloaded bundle's scene from one it never knew.
    EXPECT_EQ(afterUnload.error().message,
              "scene 'Hall_v1.scene.json' is in bundle 'scenarios', which is unloaded");
}

TEST_F(AssetBundleTest, BytesThatAreNotBundlesAreRefusedWithTheReason) {
    const auto good = Build("scenarios", {{"a.txt", std::string(2000, 'a')}});
    // A zip's directory stands at its end, so the first half of the bytes has lost it and cannot
    // be opened as an archive at all.
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    // One byte flipped inside a.txt's compressed data (after its local header and name).
    std::vector<std::uint8_t> damaged = good;
    const std::string raw(good.begin(), good.end());
    // Local headers come before the central directory, so the first match is taken as the name in
    // the entry's local header, not its repeat in the directory.
    const std::size_t nameAt = raw.find("a.txt");
    ASSERT_NE(nameAt, std::string::npos);
    // A zip local header has 30 fixed bytes, followed directly by the name.
    const std::size_t header = nameAt - 30;
    // The data starts after the 5 letters of the name and the extra field, whose length is the
    // little-endian number in header bytes 28 and 29. With no extra field, dataAt is simply nameAt
    // + 5.
    const std::size_t dataAt = nameAt + 5 + (good[header + 28] | (good[header + 29] << 8));
    // The third data byte has all its bits inverted. Headers and directory stay intact, which is
    // why this archive still opens below and fails only when a.txt is read.
    damaged[dataAt + 2] ^= 0xFF;
    // Archives are written directly here, since BundleBuilder adds its own index and refuses an
    // asset called '.bundle'.
    auto zip = [](std::vector<std::pair<std::string, std::string>> entries) {
        return bundles::WriteZip(entries).value();
    };
    // Each input gets one step further than those before it: no bytes, no zip, a zip without an
    // index, an index that cannot be used, and finally an index with a refused name.
    const std::pair<std::vector<std::uint8_t>, std::string> cases[] = {
        {{}, "not a valid asset bundle: the data is empty"},
        {{'h', 'e', 'l', 'l', 'o'}, "not a valid asset bundle: Not a zip archive"},
        {truncated, "not a valid asset bundle: Not a zip archive"},
        {zip({{"a.txt", "a"}}), "not a valid asset bundle: it has no '.bundle' entry"},  // any other zip
        {zip({{".bundle", "{}"}}), "not a valid asset bundle: its '.bundle' entry is not a format 1 index"},
        {zip({{".bundle", "not json"}}),
         "not a valid asset bundle: its '.bundle' entry is not a format 1 index"},
        {zip({{".bundle", R"({"format":1,"name":"../x"})"}}),
         "not a valid asset bundle: bundle name '../x' is refused: it holds '..'"},
    };
    for (const auto& [bytes, why] : cases) {
        auto bundle = bundles::AssetBundle::LoadFromMemory(bytes);
        ASSERT_FALSE(bundle.ok()) << why;
        EXPECT_EQ(bundle.error().message, why);
    }
    // Damage inside an entry shows when the entry is read (its checksum), never as wrong bytes.
    auto opened = bundles::AssetBundle::LoadFromMemory(damaged);
    // Opening must succeed here, which shows that it does not unpack the assets to check them.
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    auto read = opened.value()->LoadBytes("a.txt");
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().message.find("bundle 'scenarios': entry 'a.txt' is damaged"), std::string::npos)
        << read.error().message;
}

// Rewrites what the archive states of entry `name`, in its local and its central header alike:
// the compression method and the unpacked size.
void Restate(std::vector<std::uint8_t>& zip, const std::string& name, std::optional<std::uint16_t> method,
             std::optional<std::uint32_t> size) {
    // Writes the lowest n bytes of v, lowest first, as zip stores its numbers. For example 65u <<
    // 20 is 0x04100000 and is written as 00 00 10 04.
    auto put = [&](std::size_t at, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) zip[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    // The length is checked first, so the comparison never runs past the end of the archive.
    auto isName = [&](std::size_t at) {
        return at + name.size() <= zip.size() && std::equal(name.begin(), name.end(), zip.begin() + static_cast<long>(at));
    };
    int found = 0;
    // Headers are found by scanning for their signatures at every offset. A central header has 46
    // fixed bytes, so this bound keeps all the fixed offsets read below, up to i + 30, inside the
    // vector.
    for (std::size_t i = 0; i + 46 < zip.size(); ++i) {
        if (zip[i] != 'P' || zip[i + 1] != 'K') continue;
        const std::size_t nameLength = zip[i + 26] | (zip[i + 27] << 8);
        // A local header starts with P, K, 3, 4 and has its name at offset 30. Comparing the name
        // length as well keeps a longer name with the same beginning from matching.
        if (zip[i + 2] == 3 && zip[i + 3] == 4 && nameLength == name.size() && isName(i + 30)) {
            if (method) put(i + 8, *method, 2);
            if (size) put(i + 22, *size, 4);
            ++found;
        }
        const std::size_t centralNameLength = zip[i + 28] | (zip[i + 29] << 8);
        // A central header starts with P, K, 1, 2. Its name is at offset 46, and its method and
        // unpacked size sit two bytes further on than in the local header.
        if (zip[i + 2] == 1 && zip[i + 3] == 2 && centralNameLength == name.size() && isName(i + 46)) {
            if (method) put(i + 10, *method, 2);
            if (size) put(i + 24, *size, 4);
            ++found;
        }
    }
    // One local and one central header must have been changed. Any other count means the two
    // disagree or something else was overwritten, and the cases built on it would test the wrong
    // thing.
    EXPECT_EQ(found, 2) << name;
}

TEST_F(AssetBundleTest, HostileArchivesAreRefusedByWhatTheyState) {
    const std::string index = R"({"format":1,"name":"scenarios"})";
    auto zip = [](std::vector<std::pair<std::string, std::string>> entries) {
        return bundles::WriteZip(entries).value();
    };
    // Builds a new archive for each case and alters only a.txt, so the index stays readable and
    // the refusal can only come from what a.txt states.
    auto restated = [&](const std::string& name, std::optional<std::uint16_t> method, std::optional<std::uint32_t> size) {
        auto bytes = zip({{".bundle", index}, {"a.txt", std::string(2000, 'a')}});
        Restate(bytes, name, method, size);
        return bytes;
    };
    std::vector<std::pair<std::string, std::string>> many = {{".bundle", index}};
    for (int i = 0; i < 9; ++i) many.emplace_back("part" + std::to_string(i), "x");
    auto tooMuch = zip(many);
    // Nine parts of 60 MiB state 540 MiB, past the 512 MiB total, while each stays below the 64
    // MiB limit for one entry. So only the check of the sum can refuse them, though each really
    // holds one byte.
    for (int i = 0; i < 9; ++i) Restate(tooMuch, "part" + std::to_string(i), std::nullopt, 60u << 20);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* asset;    // read after opening; null: the open itself fails
        const char* message;  // part of the error
    };
    // The index is 31 characters long, so 5000 added spaces make the 5031 bytes in the first
    // message. The last two cases open normally: an asset's own size counts only when it is read,
    // and the last one really unpacks to 2000 bytes where 100 are stated.
    const Case cases[] = {
        {"an index past 4 KiB", zip({{".bundle", index + std::string(5000, ' ')}}), nullptr,
         "entry '.bundle' of 5031 bytes exceeds the limit of 4096 bytes"},
        {"a bzip2 entry", restated("a.txt", 12, std::nullopt), nullptr,
         "entry 'a.txt' uses compression method 12 (only stored and deflated entries are read)"},
        {"entries stating 540 MiB in all", tooMuch, nullptr,
         "the entries unpack to more than the limit of 536870912 bytes"},
        {"an asset stating 65 MiB", restated("a.txt", std::nullopt, 65u << 20), "a.txt",
         "entry 'a.txt' of 68157440 bytes exceeds the limit of 67108864 bytes"},
        {"an asset unpacking past its stated 100 bytes", restated("a.txt", std::nullopt, 100), "a.txt",
         "entry 'a.txt' is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bundle = bundles::AssetBundle::LoadFromMemory(c.bytes);
        if (!c.asset) {
            ASSERT_FALSE(bundle.ok());
            EXPECT_NE(bundle.error().message.find(c.message), std::string::npos) << bundle.error().message;
            continue;
        }
        ASSERT_TRUE(bundle.ok()) << bundle.error().message;
        auto read = bundle.value()->LoadBytes(c.asset);
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.error().message.find(c.message), std::string::npos) << read.error().message;
    }
}

TEST_F(AssetBundleTest, BuilderRefusesClashingNamesAndIsReproducible) {
    bundles::BundleBuilder b("textures/logo/en");
    ASSERT_TRUE(b.Add("Logo.png", "png").ok());
    // Both names have the stem 'logo' once case is ignored, so a lookup by stem could not choose
    // between them. 'LOGO' below clashes for the same reason.
    EXPECT_EQ(b.Add("logo.jpg", "jpg").error().message,
              "bundle 'textures/logo/en': asset 'logo.jpg' is found by the same name as 'Logo.png'");
    EXPECT_FALSE(b.Add("LOGO", "x").ok());
    EXPECT_FALSE(b.Add(".bundle", "x").ok());
    EXPECT_FALSE(b.Add("sub/file.txt", "x").ok());
    EXPECT_FALSE(b.Add("", "x").ok());
    // A constructor has no result to return, so a bad bundle name is reported by Build.
    EXPECT_FALSE(bundles::BundleBuilder("Bad Name").Build().ok());

    // The same assets are added in opposite order and must give identical bytes, since a bundle's
    // content hash may not depend on the order of adding.
    auto first = Build("x", {{"b.txt", "2"}, {"a.txt", "1"}});
    auto second = Build("x", {{"a.txt", "1"}, {"b.txt", "2"}});
    EXPECT_EQ(first, second);
}

}  // namespace
