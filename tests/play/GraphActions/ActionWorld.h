#pragma once
// A headless world for the script actions: the runtime's and these actions' types registered, a
// scene made from the test's own text, and template files written into a resource folder of the
// test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fsm/Fsm.h"
#include "engine/testing/HeadlessWorld.h"
#include "play/GraphActions/FlowActionTypes.h"

namespace actions_test {

class ActionWorld : public ::testing::Test {
protected:
    ActionWorld() {
        engine::fsm::RegisterTypes();
        engine::assets::InstallSceneFiles();
        RegisterFlowActionTypes();
        engine::assets::Resources::SetRoot(resources());
    }

    std::filesystem::path resources() const { return world.dataDir() / "resources"; }

    /// Writes a resource file (a template: "Templates/Sub.json").
    void WriteResource(const std::string& path, const std::string& text) const {
        const auto file = resources() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    /// Loads a scene whose objects are `objects` (a JSON list) and runs its first frame.
    void LoadObjects(const std::string& objects) {
        const std::string text = R"({"objects": )" + objects + "}";
        auto parsed = engine::assets::SceneFile::FromText(text, "Test.scene.json");
        ASSERT_TRUE(parsed.ok()) << parsed.error().message;
        engine::SceneManager::RegisterScene("Test", engine::assets::MakeSceneBuilder(std::move(parsed).value()));
        auto loaded = engine::SceneManager::LoadScene("Test");
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        world.Step();
    }

    /// The first machine of the object at `path`.
    static engine::fsm::Machine& MachineAt(std::string_view path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        auto machines = go ? engine::fsm::MachinesOf(*go) : std::vector<engine::fsm::Machine*>{};
        static engine::fsm::Machine none("none");
        return machines.empty() ? none : *machines[0];
    }

    template <class T>
    static T* ActionAt(engine::fsm::Machine& m, std::string_view state, std::size_t index = 0) {
        engine::fsm::State* s = m.FindState(state);
        return s ? dynamic_cast<T*>(s->action(index)) : nullptr;
    }

    engine::testing::HeadlessWorld world;
};

}  // namespace actions_test
