/*
 * Supplies the asset tests with small types that JSON files can fill by name, and a fixture that
 * makes them loadable. Each class or struct lists its readable members in a static Describe, and
 * RegisterTestTypes ties the components and data assets to the type names used in files. The
 * fixture's SetUp registers them, points the static resource root at the test data and installs
 * scene loading. A derived fixture that wants another root must call this SetUp first and set its
 * own root afterwards, or the base would overwrite it.
 */
#pragma once
// Component, struct and data-asset types the asset tests load from files.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"

namespace assets_test {

using engine::assets::TypeBuilder;

// The values have a gap after 1, so a table position is not a value: Locked is the third entry but
// reads and writes as 4.
enum class DoorMode { Closed = 0, Open = 1, Locked = 4 };
inline constexpr engine::assets::EnumEntry<DoorMode> kDoorModeNames[] = {
    {"Closed", DoorMode::Closed}, {"Open", DoorMode::Open}, {"Locked", DoorMode::Locked}};
// The unnamed parameter only selects the overload by its type; its value is ignored.
constexpr engine::assets::EnumTable<DoorMode> DescribeEnum(DoorMode) { return {"DoorMode", kDoorModeNames}; }

// Each name but None is a single bit, so values combine without overlap: Beast and Undead give 1 |
// 4 = 5.
enum class Trait { None = 0, Beast = 1, Humanoid = 2, Undead = 4 };
inline constexpr engine::assets::EnumEntry<Trait> kTraitNames[] = {
    {"None", Trait::None}, {"Beast", Trait::Beast}, {"Humanoid", Trait::Humanoid}, {"Undead", Trait::Undead}};
// The third argument, absent for DoorMode, goes with combinable names: a Trait field takes a JSON
// array of names, while a DoorMode field rejects one.
constexpr engine::assets::EnumTable<Trait> DescribeEnum(Trait) { return {"Trait", kTraitNames, true}; }

class Lamp : public engine::Behaviour {
public:
    // The three counters below are left out, so a file can set brightness but only a call can move
    // the counters.
    static void Describe(TypeBuilder<Lamp>& t) {
        t.Field("brightness", &Lamp::brightness).Method("TurnOn", &Lamp::TurnOn).Method("SetLevel", &Lamp::SetLevel);
    }
    void TurnOn() { ++lit; }
    void SetLevel(int level) { lastLevel = level; }

    float brightness = 1.0f;
    int lit = 0;
    // Starts at -1 so that a call of SetLevel(0) can be told from no call at all.
    int lastLevel = -1;
    int awakened = 0;

protected:
    void Awake() override { ++awakened; }
};

// Neither a component nor a data asset, so it has no registered name; it is read in place as an
// element of Door::parts.
struct Part {
    static void Describe(TypeBuilder<Part>& t) {
        t.Field("name", &Part::name).Field("weight", &Part::weight).Field("tint", &Part::tint).Field("target", &Part::target);
    }
    std::string name;
    int weight = 0;
    engine::Color tint;
    engine::Ref<engine::GameObject> target;
};

class Settings : public engine::assets::DataAsset {
public:
    static void Describe(TypeBuilder<Settings>& t) {
        t.Field("title", &Settings::title)
            .Field("volume", &Settings::volume)
            .Field("curve", &Settings::curve)
            .Field("mode", &Settings::mode)
            .Field("readme", &Settings::readme);
    }
    Settings() { ++alive; }
    // Written by hand because a generated copy would skip the count while the destructor still
    // lowers it. A new field must be added to this list too, or copies silently keep its default.
    Settings(const Settings& other) : DataAsset(other), title(other.title), volume(other.volume), curve(other.curve),
                                      mode(other.mode), readme(other.readme) { ++alive; }
    ~Settings() override { --alive; }

    std::string title;
    int volume = 5;
    std::vector<float> curve;
    DoorMode mode = DoorMode::Closed;
    engine::assets::ResourceRef<engine::assets::TextAsset> readme;
    static inline int alive = 0;  ///< how many exist: shows when the cache frees one
};

class Skin : public engine::assets::DataAsset {
public:
    static void Describe(TypeBuilder<Skin>& t) { t.Field("color", &Skin::color); }
    engine::Color color;
};

/// A data asset that (wrongly) holds an object reference.
class Pointing : public engine::assets::DataAsset {
public:
    static void Describe(TypeBuilder<Pointing>& t) { t.Field("target", &Pointing::target); }
    engine::Ref<engine::GameObject> target;
};

class Door : public engine::Behaviour {
public:
    // The strings are the keys used in the files, so renaming one breaks the scenes that use it.
    // "open" goes through the getter and setter because open_ is private.
    static void Describe(TypeBuilder<Door>& t) {
        t.Field("speed", &Door::speed)
            .Field("mode", &Door::mode)
            .Field("label", &Door::label)
            .Field("offset", &Door::offset)
            .Field("tilt", &Door::tilt)
            .Field("color", &Door::color)
            .Field("frame", &Door::frame)
            .Field("lamp", &Door::lamp)
            .Field("target", &Door::target)
            .Field("hinge", &Door::hinge)
            .Field("parts", &Door::parts)
            .Field("codes", &Door::codes)
            .Field("note", &Door::note)
            .Field("settings", &Door::settings)
            .Field("onOpened", &Door::onOpened)
            .Field("onLevel", &Door::onLevel)
            .Property("open", &Door::isOpen, &Door::SetOpen)
            .Method("Open", &Door::Open);
    }
    bool isOpen() const { return open_; }
    void SetOpen(bool open) { open_ = open; }
    // Raises the event only; open_ changes through SetOpen, which raises nothing.
    void Open() { onOpened.Invoke(); }

    float speed = 1.0f;
    DoorMode mode = DoorMode::Closed;
    std::string label;
    glm::vec3 offset{0.0f};
    // The glm constructor takes w first, so this is the identity rotation.
    glm::quat tilt{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Color color;
    engine::Rect frame;
    // The file gives an object path, and the reference resolves to the Lamp on that object; target
    // below resolves to the object itself.
    engine::Ref<Lamp> lamp;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Transform> hinge;
    std::vector<Part> parts;
    std::vector<int> codes;
    engine::assets::ResourceRef<engine::assets::TextAsset> note;
    engine::assets::ResourceRef<Settings> settings;
    engine::assets::PersistentEvent<> onOpened;
    engine::assets::PersistentEvent<int> onLevel;
    bool lampSetAtAwake = false;  ///< references are resolved before Awake

protected:
    void Awake() override { lampSetAtAwake = static_cast<bool>(lamp); }

private:
    bool open_ = false;
};

/// A plain component (not a behaviour): it has no "enabled".
class Counter : public engine::Component {
public:
    static void Describe(TypeBuilder<Counter>& t) { t.Field("count", &Counter::count); }
    int count = 0;
};

inline void RegisterTestTypes() {
    engine::assets::Register<Lamp>("Lamp");
    engine::assets::Register<Door>("Door");
    engine::assets::Register<Counter>("Counter");
    engine::assets::Register<Settings>("Settings");
    engine::assets::Register<Skin>("Skin");
    engine::assets::Register<Pointing>("Pointing");
}

/// A headless world with the test types registered and the resources pointed at `root`.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        engine::assets::Resources::SetRoot(dataRoot());
        engine::assets::InstallSceneFiles();
    }
    // Runs before the members of a derived fixture are destroyed, so the root no longer names a
    // temporary directory when that directory goes.
    void TearDown() override { engine::assets::Resources::SetRoot(dataRoot()); }

    static std::filesystem::path dataRoot() { return std::filesystem::path(VOR_TEST_DATA) / "data"; }

    /// Steps frames until `done` holds, giving up after a few real seconds (work on the thread pool).
    template <class F>
    bool StepUntil(F done) {
        return world.StepUntil(done);
    }

    engine::testing::HeadlessWorld world;
};

}  // namespace assets_test
