// Loading a generated scene file of 5,000 objects with three components each (goal in release:
// under 50 ms for the whole load: read, parse, build, resolve references, Awake/OnEnable).
// The parse and the build are also timed on their own.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

using engine::assets::TypeBuilder;

// The scene file holds these values by name, such as "axis": "Y", so the strings in the table
// below are part of the file's format and not just labels.
enum class Axis { X = 0, Y = 1, Z = 2 };
inline constexpr engine::assets::EnumEntry<Axis> kAxisNames[] = {{"X", Axis::X}, {"Y", Axis::Y}, {"Z", Axis::Z}};
// The unnamed argument only selects the overload for Axis; its value is never read.
constexpr engine::assets::EnumTable<Axis> DescribeEnum(Axis) { return {"Axis", kAxisNames}; }

class Spinner : public engine::Behaviour {
public:
    // The names given here are the keys that ObjectJson writes. Renaming one means changing both
    // places, or the generated file no longer matches the type.
    static void Describe(TypeBuilder<Spinner>& t) {
        t.Field("speed", &Spinner::speed).Field("axis", &Spinner::axis).Field("offset", &Spinner::offset);
    }
    float speed = 0.0f;
    Axis axis = Axis::X;
    glm::vec3 offset{0.0f};
};

class Label : public engine::Component {
public:
    static void Describe(TypeBuilder<Label>& t) {
        t.Field("text", &Label::text).Field("color", &Label::color).Field("order", &Label::order);
    }
    std::string text;
    engine::Color color;
    int order = 0;
};

// This is the component that gives the load references to resolve: target is written as an object
// path, and weights adds a list of three numbers to read per object.
class Link : public engine::Behaviour {
public:
    static void Describe(TypeBuilder<Link>& t) { t.Field("target", &Link::target).Field("weights", &Link::weights); }
    engine::Ref<engine::GameObject> target;
    std::vector<float> weights;
};

// The three constants set the object count, and BM_LoadScene5000 compares its result with a
// literal 5000, so a change here needs a change there too.
constexpr int kRoots = 100;
constexpr int kChildren = 7;       // under each root
constexpr int kGrandchildren = 6;  // under each child: 100 * (1 + 7 + 42) = 5,000 objects

// Builds one object but leaves its closing brace to the caller, which adds either a children list
// or just the brace. The number n varies the data: n = 20 gives position [3, 0, 0], speed 2.5 and
// order 20.
std::string ObjectJson(const std::string& name, const std::string& path, const std::string& linkTo, int n) {
    std::string s = "{\"name\": \"" + name + "\", \"transform\": {\"position\": [" + std::to_string(n % 17) + ", " +
                    std::to_string(n % 5) + ", 0]}, \"components\": [";
    s += "{\"type\": \"Spinner\", \"speed\": " + std::to_string(n % 9) + ".5, \"axis\": \"Y\", \"offset\": [1, 2, 3]}, ";
    s += "{\"type\": \"Label\", \"text\": \"" + path + "\", \"color\": [1, 0.5, 0.25, 1], \"order\": " +
         std::to_string(n) + "}, ";
    s += "{\"type\": \"Link\", \"target\": \"" + linkTo + "\", \"weights\": [0.25, 0.5, 1]}]";
    return s;
}

/// The generated file; every Link points at the next root (forward) or at its parent.
std::string GenerateScene() {
    // The first line of the text is a comment, so the timed parse also covers skipping one.
    std::string s = "// generated: 5,000 objects, three components each\n{\"objects\": [\n";
    int n = 0;
    for (int r = 0; r < kRoots; ++r) {
        const std::string root = "Root" + std::to_string(r);
        // The modulo closes the ring: Root0 links to Root1, which is not built yet when Root0 is
        // read, and Root99 links back to Root0. The counter n runs depth first, so Root0 is 0, its
        // first child 1, that child's leaves 2 to 7, and Root1 is 50.
        s += ObjectJson(root, root, "Root" + std::to_string((r + 1) % kRoots), n++) + ", \"children\": [";
        for (int c = 0; c < kChildren; ++c) {
            const std::string child = "Child" + std::to_string(c);
            const std::string childPath = root + "/" + child;
            s += ObjectJson(child, childPath, root, n++) + ", \"children\": [";
            for (int g = 0; g < kGrandchildren; ++g) {
                const std::string grand = "Leaf" + std::to_string(g);
                s += ObjectJson(grand, childPath + "/" + grand, childPath, n++) + "}";
                // A comma is written only between siblings, so the lists have no trailing comma.
                if (g + 1 < kGrandchildren) s += ", ";
            }
            s += "]}";
            if (c + 1 < kChildren) s += ", ";
        }
        s += "]}";
        s += r + 1 < kRoots ? ",\n" : "\n";
    }
    return s + "]}\n";
}

// The text is a member initializer, so it is complete before the constructor body writes it to the
// folder. The world is declared first and therefore outlives the folder and the text.
struct Setup {
    engine::testing::HeadlessWorld world;
    engine::testing::TempDir dir;
    std::string text = GenerateScene();

    Setup() {
        engine::assets::Register<Spinner>("Spinner");
        engine::assets::Register<Label>("Label");
        engine::assets::Register<Link>("Link");
        (void)engine::files::WriteFileAtomic(dir.path() / "Big.scene.json", text);
        engine::assets::Resources::SetRoot(dir.path());
        engine::assets::InstallSceneFiles();
        // The empty scene stays loaded underneath, so the additive loads have a scene to join and
        // Drop never unloads the only one.
        engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) { return engine::Result<void>{}; });
        (void)engine::SceneManager::LoadScene("Empty");
    }

    /// Unloads a loaded scene and frees its objects, outside the timed part.
    void Drop(engine::Scene* scene) {
        engine::SceneManager::UnloadScene(scene);
        // Without this frame, objects of the dropped scene could still be found in the next
        // iteration, where the count of 5,000 Links has to match exactly.
        world.Step();
    }
};

void BM_LoadScene5000(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        auto scene = engine::SceneManager::LoadScene("Big", engine::LoadSceneMode::Additive);
        state.PauseTiming();
        // One Link sits on each object, so counting them shows that the whole tree was built. The
        // check runs with the clock stopped.
        if (!scene.ok() || engine::FindObjectsOfType<Link>().size() != 5000u) {
            state.SkipWithError("the scene did not load whole");
            break;
        }
        setup.Drop(scene.value());
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(setup.text.size());
}
BENCHMARK(BM_LoadScene5000)->Unit(benchmark::kMillisecond);

void BM_ParseScene5000(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        // Works from the text in memory, so no disk access is timed; freeing the previous result
        // is part of the measured time.
        auto file = engine::assets::SceneFile::FromText(setup.text, "Big.scene.json");
        benchmark::DoNotOptimize(file);
    }
}
BENCHMARK(BM_ParseScene5000)->Unit(benchmark::kMillisecond);

void BM_BuildParsedScene5000(benchmark::State& state) {
    Setup setup;
    auto file = engine::assets::SceneFile::FromText(setup.text, "Big.scene.json");
    // The parsed file moves into the builder once, and each load below builds from that same
    // builder, which keeps the parse out of the timing.
    engine::SceneManager::RegisterScene("Parsed", engine::assets::MakeSceneBuilder(std::move(file).value()));
    for (auto _ : state) {
        auto scene = engine::SceneManager::LoadScene("Parsed", engine::LoadSceneMode::Additive);
        state.PauseTiming();
        setup.Drop(scene.value());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildParsedScene5000)->Unit(benchmark::kMillisecond);

}  // namespace
