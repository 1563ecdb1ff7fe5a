// The collection menu (goal in release):
// - CollectionLineBuild: a product line of 40 products built into its page (pages, tiles,
//   titles, pictures, indicator) with the pictures already cached, and the frame that lays it
//   out: under 15 ms.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchResources.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessHost.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/text/Fonts.h"
#include "framework/Common/GameStartup.h"
#include "frontend/Collection/CollectionProductDisplay.h"
#include "frontend/Collection/MenuCollectionManager.h"
#include "session/Models/UserCollectionManager.h"
#include "session/Models/VorDBManager.h"
#include "session/Models/VorDatabase.h"

namespace {

namespace fs = std::filesystem;
// The pictures, the database, the texture cache and the final check all use this number, so it can
// be changed here alone.
constexpr int kProducts = 40;

using vor_bench::Fail;

/// A resource folder with the menu's template, sheet and font, and one picture per product.
fs::path MakeResources(const fs::path& folder) {
    // The copy gives back the folder it took the files from, which the loop below needs for the
    // picture.
    const fs::path source = vor_bench::CopyResources(folder, {
        "Templates/FrontEnd/CollectionMenu.template.json", "Textures/FrontEnd/Sheet.png",
        "Textures/FrontEnd/Sheet.json", "Fonts/DejaVuSans.ttf"});
    // Copying a file does not create its folder, so this one is made beforehand.
    fs::create_directories(folder / "Textures/CollectionManager/Product_BoardGame");
    // One picture is copied under 40 names, B0.png to B39.png, so each product loads a texture of
    // its own and not one shared cache entry.
    for (int i = 0; i < kProducts; ++i)
        fs::copy_file(source / "Textures/CollectionManager/Product_BoardGame/QUV20.png",
                      folder / ("Textures/CollectionManager/Product_BoardGame/B" + std::to_string(i) + ".png"),
                      fs::copy_options::overwrite_existing);
    return folder;
}

// Product i gets the code "B" followed by i, which matches the picture names made in
// MakeResources: product 7 is B7 and shows B7.png. They all have the same Line, so a single page
// set has to hold them all.
std::string Database() {
    std::string json = R"({"type": "VorDatabase", "_products": [)";
    for (int i = 0; i < kProducts; ++i)
        json += (i ? "," : "") + std::string(R"({"name": "P)") + std::to_string(i) + R"(", "ProductCode": "B)" +
                std::to_string(i) + R"(", "_productName": "NAME_)" + std::to_string(i) +
                R"(", "Line": "Vorrowmere1stEd", "CanToggle": true})";
    return json + "]}";
}

// Only showing the product line and the frame after it are timed; creating the menu, its first
// frame and its removal happen with the clock stopped.
void CollectionLineBuild(benchmark::State& state) {
    engine::testing::HeadlessHost host;
    engine::testing::TempDir dir;
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    engine::assets::InstallSceneFiles();
    engine::ui::RegisterUITypes();
    Qor::Common::InitializeGame({});
    // Set before anything is loaded, so the template and the pictures come from the small
    // temporary folder.
    engine::assets::Resources::SetRoot(MakeResources(dir.path() / "resources"));
    auto font = engine::Font::FromFile(vor_bench::FindResources() / "Fonts" / "DejaVuSans.ttf");
    if (!font) Fail(font.error().message);
    engine::ui::UIFonts::SetDefault(*font);
    auto db = VorDatabase::FromText(Database(), "Bench/Db.json");
    if (!db) Fail(db.error().message);
    // The database has a single owner after parsing; ownership is turned into a shared one here,
    // because the manager takes an asset handle.
    VorDBManager::Initialize(engine::assets::Asset<VorDatabase>::Own(std::shared_ptr<VorDatabase>(std::move(db).value())));
    engine::GameObject::Create("Collection")->AddComponent<UserCollectionManager>();
    auto* root = engine::GameObject::Create("UI Root");
    root->AddComponent<engine::ui::UIRoot>()->setReferenceResolution({1280, 720});
    // Lets the UI root and the collection manager start before a menu is created under them.
    host.Step();

    // The pictures stay cached while these hold them.
    std::vector<engine::assets::Asset<engine::Texture>> cached;
    // Resource names carry no file extension. Loading all pictures here keeps reading and decoding
    // out of the timed part.
    for (int i = 0; i < kProducts; ++i)
        cached.push_back(engine::assets::Resources::Load<engine::Texture>("Textures/CollectionManager/Product_BoardGame/B" +
                                                                          std::to_string(i)));
    // The template is read once, and each iteration makes a fresh instance from it.
    auto tpl = engine::assets::Resources::TryLoad<engine::assets::Template>("Templates/FrontEnd/CollectionMenu");
    if (!tpl) Fail(tpl.error().message);

    std::size_t tiles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject* menuObject = engine::Instantiate(*tpl.value(), root->transform());
        auto* menu = menuObject->GetComponent<Qor::Vor::MenuCollectionManager>();
        // The menu is opened and given a frame first, so its own start-up is not counted as part
        // of building the line.
        menu->ShowCollectionMenu();
        host.Step();
        state.ResumeTiming();

        menu->ShowEdition1stMenu();  // the page starts and builds its line in this frame
        host.Step();

        state.PauseTiming();
        auto* display = menu->Edition1stMenu->GetComponentInChildren<Qor::Common::CollectionProductDisplay>(false);
        // A missing display counts as 0 tiles, which the check after the loop then reports.
        tiles = display ? display->CollectionProducts.size() : 0;
        engine::Destroy(menuObject);
        // Destroy takes effect in a frame, so this step clears the old menu before the next
        // iteration builds another.
        host.Step();
        state.ResumeTiming();
    }
    // A line that came out short would look fast, so a wrong count stops the program instead of
    // giving a number.
    if (tiles != kProducts) Fail("the line has " + std::to_string(tiles) + " tiles");
    state.counters["tiles"] = static_cast<double>(tiles);
    // The manager's database is static and would otherwise stay behind after the host is gone.
    VorDBManager::Reset();
}
BENCHMARK(CollectionLineBuild)->Unit(benchmark::kMillisecond);

}  // namespace
