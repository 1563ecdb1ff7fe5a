/*
 * Builds the world a puzzle test plays in and drives it. The constructor registers types, sets the
 * resource root and texts, seeds the random numbers and loads an empty board; tests then add a
 * host, a registry, sounds and scripts to that board. Play goes in as machine events or scripted
 * pointer input and takes effect as the headless host steps frames, so the helpers that wait step
 * the clock themselves. WriteSave and ReadSave pass records through one shared binary formatter.
 * Scene objects end with their board, while the texts and the database are static and are reset by
 * the destructor.
 */
#include "tests/puzzles/PuzzleWorld.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/nrbf/Formatter.h"
#include "session/Models/VorDBManager.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRoot.h"
#include "tests/support/SilentWav.h"

namespace puzzle_test {

/// The part of a save that holds the puzzles, as the game record holds them.
struct PuzzleSave {
    std::vector<std::shared_ptr<Qor::Vor::SavedPuzzle>> PuzzleData;
};
// Writing and reading both go through this description, so the class and member names in the
// stream agree.
void describe(engine::nrbf::ClassDef<PuzzleSave>& c) { c.name("Qor.Vor.Tests.PuzzleSave").member("PuzzleData", &PuzzleSave::PuzzleData); }

namespace {

// Built on the first call and kept until the process ends, so all saves share it. It has to know
// the puzzle records as well as the holder around them.
const engine::nrbf::Formatter& SaveFormat() {
    static engine::nrbf::Formatter* f = [] {
        auto* formatter = new engine::nrbf::Formatter();
        Qor::Vor::DescribePuzzleRecords(*formatter);
        formatter->add<PuzzleSave>();
        return formatter;
    }();
    return *f;
}

}  // namespace

// A failure is recorded with the formatter's message and an empty result is returned. EXPECT is
// used because ASSERT cannot be used in a function that returns a value.
std::vector<std::uint8_t> WriteSave(const Qor::Vor::SavedPuzzleArray& records) {
    auto bytes = SaveFormat().write(PuzzleSave{records});
    EXPECT_TRUE(bytes) << (bytes ? "" : bytes.error().message);
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

Qor::Vor::SavedPuzzleArray ReadSave(const std::vector<std::uint8_t>& bytes) {
    auto back = SaveFormat().read<PuzzleSave>(bytes);
    EXPECT_TRUE(back) << (back ? "" : back.error().message);
    return back ? back->PuzzleData : Qor::Vor::SavedPuzzleArray{};
}

// Relies on the resource root set by the constructor. The reset comes first so that a database
// from an earlier call is dropped.
void PuzzleWorld::UseSampleDatabase() {
    VorDBManager::Reset();
    VorDBManager::Initialize(engine::assets::Resources::Load<VorDatabase>("Database/VorDatabase"));
}

// A null from Save fails the test and gives an empty array, so the caller still has something to
// load.
Qor::Vor::SavedPuzzleArray PuzzleWorld::SaveAndReadBack() {
    auto saved = Qor::Vor::Vor_PuzzleManager::Save();
    EXPECT_TRUE(saved);
    return saved ? ReadSave(WriteSave(*saved)) : Qor::Vor::SavedPuzzleArray{};
}

PuzzleWorld::PuzzleWorld() {
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    engine::assets::InstallSceneFiles();
    engine::ui::RegisterUITypes();
    Qor::Common::InitializeGame({});
    engine::assets::Resources::SetRoot(kSource / "resources");
    engine::ui::Localization::Reset();
    const char* file = "content/localization/main/Localization_en.csv";
    auto text = engine::files::ReadText(kSource / file);
    EXPECT_TRUE(text && engine::ui::Localization::LoadCsv(text.value(), file));
    // A fixed seed makes the random choices of a test repeat from run to run.
    engine::Random::InitState(27);
    engine::Input::setMultiTouchEnabled(true);
    NewBoard();
}

PuzzleWorld::~PuzzleWorld() {
    engine::ui::Localization::Reset();
    VorDBManager::Reset();
}

// The counter is static and outlives each fixture, so every board of the process gets a scene name
// of its own: "PuzzleBoard1", "PuzzleBoard2" and so on. If loading fails, the assertion leaves
// this function but not its caller.
void PuzzleWorld::NewBoard() {
    static int boards = 0;
    const std::string name = "PuzzleBoard" + std::to_string(++boards);
    engine::SceneManager::RegisterScene(name, [](engine::Scene&) { return engine::Result<void>(); });
    auto loaded = engine::SceneManager::LoadScene(name);
    ASSERT_TRUE(loaded) << loaded.error().message;
    host.Step();
}

Qor::Vor::PuzzleViewController* PuzzleWorld::AddHost(bool withTemplates) {
    engine::GameObject* root = engine::GameObject::Create("Puzzle Root");
    auto* ui = root->AddComponent<engine::ui::UIRoot>();
    ui->setReferenceResolution({1280.0f, 720.0f});
    ui->setMatchWidthOrHeight(1.0f);
    ui->setSortingOrder(30);
    engine::GameObject* go = engine::GameObject::Create("Puzzles", root->transform());
    auto* host = go->AddComponent<Qor::Vor::PuzzleViewController>();
    if (withTemplates) {
        host->CodePuzzlePrefab.SetPath("Puzzles/CodePuzzle");
        host->LockPuzzlePrefab.SetPath("Puzzles/LockPuzzle");
        host->PicturePuzzlePrefab.SetPath("Puzzles/PicturePuzzle");
        host->RotatePuzzlePrefab.SetPath("Puzzles/RotatePuzzle");
        host->PipePuzzlePrefab.SetPath("Puzzles/PipePuzzle");
        host->TowerPuzzlePrefab.SetPath("Puzzles/TowerPuzzle");
    }
    return host;
}

Qor::Vor::Vor_PuzzleManager* PuzzleWorld::AddRegistry() {
    return engine::GameObject::Create("Registry")->AddComponent<Qor::Vor::Vor_PuzzleManager>();
}

void PuzzleWorld::AddSounds() {
    engine::GameObject* sound = engine::GameObject::Create("Audio");
    auto* controller = sound->AddComponent<Qor::Common::AudioController>();
    controller->AudioSourceFx = sound->AddComponent<engine::AudioSource>();
    for (SoundID id : {SoundID::Puzzles_Complete, SoundID::Puzzles_Move, SoundID::Puzzles_Unlock, SoundID::Puzzles_Guess,
                       SoundID::Puzzles_Click, SoundID::Puzzles_StoneRotate, SoundID::Puzzles_MetalRotate,
                       SoundID::Phase_TransitionGeneric,
                       SoundID::UI_UISlideIn, SoundID::UI_UISlideOut}) {
        // Every variant of a sound gets a silent clip with the same name, so Played counts a sound
        // whichever variant is picked. The key is the id times 100 plus the variant: id 12,
        // variant 3 gives 1203, which keeps ids apart while variants stay below 100. A sound
        // without variants still gets one clip.
        for (int variant = 0; variant < std::max(1, Qor::Common::VariantCount(id)); ++variant) {
            auto clip = engine::AudioClip::FromBytes(vor_test::SilentWav(), "Sound" + std::to_string(static_cast<int>(id)));
            ASSERT_TRUE(clip);
            Qor::Common::AudioController::AddAudioFxClip(static_cast<int>(id) * 100 + variant, *clip);
        }
    }
}

int PuzzleWorld::Played(SoundID id) const {
    const std::string name = "Sound" + std::to_string(static_cast<int>(id));
    int n = 0;
    for (const auto& c : const_cast<engine::testing::HeadlessHost&>(host).audio().calls())
        if (c.op == "Play" && c.clip == name) ++n;
    return n;
}

// "ENTER" leads into "Puzzle" from "Idle", "Won" and "Lost", so the same call opens a puzzle again
// after it was solved or given up.
void PuzzleWorld::Enter(const engine::fsm::Action& a) {
    a.machine()->SendEvent("ENTER");
    host.Step();
}

// Hide begins the closing; the second stepped afterwards lets the slide-out end and the machine
// reach "Lost".
void PuzzleWorld::GiveUp() {
    auto* view = Qor::Vor::PuzzleViewController::Instance()->CurrentPuzzle();
    ASSERT_NE(view, nullptr);
    view->Hide();
    StepSeconds(1.0);
}

// In the order logged, since the log was last cleared.
std::vector<std::string> PuzzleWorld::Messages(engine::LogType type) const {
    std::vector<std::string> out;
    for (const auto& e : const_cast<engine::testing::HeadlessHost&>(host).log().entries())
        if (e.type == type) out.push_back(e.message);
    return out;
}

namespace {

// Rounds to whole pixels in the form the input script takes: (100.6, 50.2) gives "101 50".
std::string Pixels(glm::vec2 p) { return std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y)); }

}  // namespace

// The layout is brought up to date first, or an object just moved or created could give an old
// place. The vertical axis is then flipped: in a window 720 high, a point 100 from the bottom is
// 620 from the top.
glm::vec2 PuzzleWorld::PixelOf(const engine::GameObject* go) {
    engine::ui::UIRoot::ForceUpdate();
    const glm::vec2 screen = engine::ui::UIRoot::WorldToScreen(go->transform()->position());
    return {screen.x, static_cast<float>(engine::Screen::height()) - screen.y};
}

// PlayScript just queues the drag; stepping the clock plays it. With the default times 0.3 + 0.5 =
// 0.8 seconds pass, so the finger is lifted before the settling begins.
void PuzzleWorld::DragPixels(glm::vec2 from, glm::vec2 to, double seconds, double settle) {
    host.PlayScript("0 drag " + Pixels(from) + " " + Pixels(to) + " " + std::to_string(seconds));
    StepSeconds(seconds + settle);
}

// The place is taken at the time of the call, so an object that moves before the next frame is
// tapped where it was.
void PuzzleWorld::PlayTap(const engine::GameObject* go) { host.PlayScript("0 tap " + Pixels(PixelOf(go))); }

void PuzzleWorld::TapPixels(glm::vec2 at, double settle) {
    host.PlayScript("0 tap " + Pixels(at));
    StepSeconds(settle);
}

// Walks the path one name at a time and reuses what exists, so "Board/Code" and "Board/Lock" share
// one "Board". For "Board/Door" the first round finds or makes "Board"; the second meets no
// further slash, makes "Door" under it and returns it.
engine::GameObject* PuzzleWorld::MakePath(const std::string& path) {
    engine::GameObject* parent = nullptr;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const std::string sofar = path.substr(0, slash);
        engine::GameObject* go = engine::GameObject::Find("/" + sofar);
        if (!go) go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
        parent = go;
        if (slash == std::string::npos) return go;
        start = slash + 1;
    }
}

}  // namespace puzzle_test
