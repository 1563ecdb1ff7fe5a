// The new-game wizard (goals in release):
// - InvestigatorPagesSetUp: the investigator pages rebuilt for 40 investigators (5 pages of
//   portraits, the indicator, the party emptied) with the portraits already cached, and the frame
//   that lays them out: under 10 ms.
// - ScenarioGridSortByName: the grid's 50 scenarios sorted by their localized names, the tiles
//   filled and laid out, the list handed to the scenario page, and the frame after: under 2 ms.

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
#include "engine/ui/Localization.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/text/Fonts.h"
#include "framework/Common/GameStartup.h"
#include "frontend/Setup/InvestigatorSelectionManager.h"
#include "frontend/Setup/ScenarioSelectionController.h"
#include "frontend/Setup/Vor_QuickSelectView.h"
#include "session/Models/UserCollectionManager.h"
#include "session/Models/VorDBManager.h"
#include "session/Models/VorDatabase.h"

namespace {

namespace fs = std::filesystem;
// The check in InvestigatorPagesSetUp expects exactly 5 pages, which is 8 portraits a page at this
// count; change the two together.
constexpr int kInvestigators = 40;
constexpr int kScenarios = 50;

using vor_bench::Fail;

/// A resource folder with the wizard's template, materials, pictures and font, and the two
/// portraits of every investigator.
fs::path MakeResources(const fs::path& folder) {
    // The returned folder is where the originals live; the portrait picture below is read from
    // there and not from the copy.
    const fs::path source = vor_bench::CopyResources(folder, {
        "Templates/Setup/SetupWizard.template.json", "Materials/ScenarioMirror.json",
        "Materials/ScenarioMirrorCracked.json", "Textures/Setup/Sheet.png", "Textures/Setup/Sheet.json",
        "Textures/Setup/MirrorFrame.png", "Textures/Setup/MirrorCracked.png", "Textures/FrontEnd/Sheet.png",
        "Textures/FrontEnd/Sheet.json", "Textures/Scenarios/Scenario_Greyhallow.png", "Fonts/DejaVuSans.ttf"});
    for (const char* kind : {"Oval", "Circle"}) {
        const fs::path dir = folder / "Textures/Investigators" / (std::string(kind) + "Portraits");
        fs::create_directories(dir);
        const fs::path picture =
            source / "Textures/Investigators" / (std::string(kind) + "Portraits") / (std::string(kind) + "_Investigator_MaraVell.png");
        // One picture is copied under 40 names for each kind, Oval_Inv0.png to Oval_Inv39.png and
        // the same for Circle, so that each investigator has files of its own to load instead of
        // sharing one texture path.
        for (int i = 0; i < kInvestigators; ++i)
            fs::copy_file(picture, dir / (std::string(kind) + "_Inv" + std::to_string(i) + ".png"),
                          fs::copy_options::overwrite_existing);
    }
    return folder;
}

// Writes the database as JSON. The product lists its investigators by the same names that the
// "_investigators" entries carry, and each "Name" is a localization key that Titles() must supply.
// Ids start at 1 while names start at 0: scenario 7 is "Sc7" with _id 8, key NAME_SC_7, difficulty
// 1 + 7 % 5 = 3 and the single variant "V7".
std::string Database() {
    std::string json = R"({"type": "VorDatabase", "_products": [{"name": "Core", "ProductCode": "QUV20", "_productName": "P", )"
                       R"("Line": "Vorrowmere2ndEd", "Investigators": [)";
    for (int i = 0; i < kInvestigators; ++i) json += (i ? ", \"Inv" : "\"Inv") + std::to_string(i) + "\"";
    json += R"(]}], "_investigators": [)";
    // The std::string around the raw literal is needed: without it the separator and the literal
    // would be two character pointers, which can't be added.
    for (int i = 0; i < kInvestigators; ++i)
        json += (i ? "," : "") + std::string(R"({"name": "Inv)") + std::to_string(i) + R"(", "_id": )" +
                std::to_string(i + 1) + R"(, "Name": "NAME_INV_)" + std::to_string(i) + "\"}";
    json += R"(], "_scenarios": [)";
    for (int i = 0; i < kScenarios; ++i)
        json += (i ? "," : "") + std::string(R"({"name": "Sc)") + std::to_string(i) + R"(", "_id": )" +
                std::to_string(i + 1) + R"(, "Name": "NAME_SC_)" + std::to_string(i) + R"(", "DifficultyLevel": )" +
                std::to_string(1 + i % 5) + R"(, "Image": "Textures/Scenarios/Scenario_Greyhallow", "_variants": [{"name": "V)" +
                std::to_string(i) + "\"}]}";
    return json + "]}";
}

/// Titles in no order: a word made from the index.
std::string Titles() {
    static const char* kWords[] = {"Hollow", "Ember", "Gallows", "Orchard", "Fen", "Mill", "Crow", "Vesper", "Ash", "Tide"};
    std::string csv = "KEY,English\n";
    // Stepping by 7 through ten words visits each word once in ten indexes: Hollow 0, Vesper 1,
    // Fen 2 and so on. The index at the end keeps titles distinct once the words repeat.
    for (int i = 0; i < kInvestigators; ++i) csv += "NAME_INV_" + std::to_string(i) + "," + kWords[(i * 7) % 10] + " " + std::to_string(i) + "\n";
    // Steps of 3 and 7 pick the two words, so scenario 1 is "The Orchard of Ash 1". The pair comes
    // round again at scenario 11, where only the number differs. No title contains a comma, so the
    // CSV needs no quoting.
    for (int i = 0; i < kScenarios; ++i)
        csv += "NAME_SC_" + std::to_string(i) + ",The " + kWords[(i * 3) % 10] + " of " + kWords[(i * 7 + 1) % 10] + " " +
               std::to_string(i) + "\n";
    return csv;
}

/// The headless host with the game's types, the resources, the database and the wizard placed.
struct Wizard {
    // Declared first and so destroyed last: the cached textures and the temporary folder go while
    // the host still exists.
    engine::testing::HeadlessHost host;
    engine::testing::TempDir dir;
    engine::GameObject* root = nullptr;
    std::vector<engine::assets::Asset<engine::Texture>> cached;

    // The order matters: types are registered before the template is instantiated, the resource
    // root is set before anything is loaded through Resources, and the database is in place before
    // its portraits are looked up. The results are used straight after their checks, so this
    // relies on Fail not returning.
    Wizard() {
        engine::RegisterRenderTypes();
        engine::RegisterAudioTypes();
        engine::assets::InstallSceneFiles();
        engine::ui::RegisterUITypes();
        Qor::Common::InitializeGame({});
        engine::assets::Resources::SetRoot(MakeResources(dir.path() / "resources"));
        auto font = engine::Font::FromFile(vor_bench::FindResources() / "Fonts" / "DejaVuSans.ttf");
        if (!font) Fail(font.error().message);
        engine::ui::UIFonts::SetDefault(*font);
        engine::ui::Localization::Reset();
        if (!engine::ui::Localization::LoadCsv(Titles(), "Bench/Titles.csv")) Fail("titles");
        auto db = VorDatabase::FromText(Database(), "Bench/Db.json");
        if (!db) Fail(db.error().message);
        // Ownership moves out of the result into the shared pointer that the asset keeps, so db
        // must not be used after this line.
        VorDBManager::Initialize(engine::assets::Asset<VorDatabase>::Own(std::shared_ptr<VorDatabase>(std::move(db).value())));
        engine::GameObject::Create("Collection")->AddComponent<UserCollectionManager>();
        auto* uiRoot = engine::GameObject::Create("UI Root");
        uiRoot->AddComponent<engine::ui::UIRoot>()->setReferenceResolution({1280, 720});
        host.Step();
        // The portraits stay cached while these hold them.
        for (const auto& investigator : VorDBManager::DB()->Investigators()) {
            // Two textures for each investigator, 80 in all, are loaded here so that reading the
            // files stays out of the timed loops.
            cached.push_back(engine::assets::Resources::Load<engine::Texture>(investigator->ImagePath()));
            cached.push_back(engine::assets::Resources::Load<engine::Texture>(investigator->IconPath()));
        }
        auto tpl = engine::assets::Resources::TryLoad<engine::assets::Template>("Templates/Setup/SetupWizard");
        if (!tpl) Fail(tpl.error().message);
        root = engine::Instantiate(*tpl.value(), uiRoot->transform());
        root->SetActive(true);
        host.Step();
    }
    // Runs before the members are destroyed, so the static database is dropped while the host is
    // still alive and the next Wizard can install its own.
    ~Wizard() { VorDBManager::Reset(); }
    template <class T>
    T* Get() const {
        // Passing true includes inactive objects, so a page can be found before it has been shown.
        return root->GetComponentInChildren<T>(true);
    }
};

void InvestigatorPagesSetUp(benchmark::State& state) {
    Wizard w;
    auto* page = w.Get<Qor::Vor::InvestigatorSelectionManager>();
    // Activating the page and running a frame before the loop keeps the cost of its first
    // appearance out of the measurement.
    page->gameObject()->SetActive(true);
    w.host.Step();
    for (auto _ : state) {
        page->SetUpInvestigatorPages();
        w.host.Step();
    }
    // Checked once, after all the rebuilds: a count of exactly 40 also shows that a rebuild
    // replaces the earlier portraits instead of adding to them. The message gives the portrait
    // count even when it is the number of pages that is wrong.
    if (page->selectionInvestigators().size() != kInvestigators || page->ScrollViewChildren().size() != 5)
        Fail("the pages hold " + std::to_string(page->selectionInvestigators().size()) + " portraits");
    state.counters["portraits"] = static_cast<double>(page->selectionInvestigators().size());
}
BENCHMARK(InvestigatorPagesSetUp)->Unit(benchmark::kMillisecond);

void ScenarioGridSortByName(benchmark::State& state) {
    Wizard w;
    auto* grid = w.Get<Qor::Vor::Vor_QuickSelectView>();
    grid->Show();
    w.host.Step();
    for (auto _ : state) {
        // Without this untimed return to the other order, each pass after the first would sort a
        // grid that is already in alphabetical order. The frame is stepped here too, so the layout
        // this causes isn't left for the timed one.
        state.PauseTiming();
        grid->DisplayScenarios(Qor::Vor::SortFilter::Release);  // back to the database order
        w.host.Step();
        state.ResumeTiming();
        grid->DisplayScenarios(Qor::Vor::SortFilter::Alphabetical);
        w.host.Step();
    }
    // Guards against timing a grid that lost or doubled tiles while switching between the two
    // orders.
    if (grid->scenarioViews().size() != kScenarios) Fail("the grid has " + std::to_string(grid->scenarioViews().size()) + " tiles");
    state.counters["tiles"] = static_cast<double>(grid->scenarioViews().size());
}
BENCHMARK(ScenarioGridSortByName)->Unit(benchmark::kMillisecond);

}  // namespace
