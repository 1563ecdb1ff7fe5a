/*
 * Prepares every state-machine test and gives it ways to load a scene, reach a machine and read
 * logged errors. SetUp registers types and sets the resource root before a scene is read, then
 * empties the journal, a static list that outlives each test. Load also runs one frame, so
 * machines have started when it returns.
 */
#include "FsmTest.h"

namespace fsm_test {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void FsmTest::SetUp() {
    engine::fsm::RegisterTypes();
    engine::assets::Register<Probe>("Probe");
    engine::assets::Resources::SetRoot(dataRoot());
    engine::assets::InstallSceneFiles();
    Journal().clear();
}

void FsmTest::TearDown() { engine::assets::Resources::SetRoot(dataRoot()); }

void FsmTest::Load(const std::string& scene) {
    auto loaded = engine::SceneManager::LoadScene(scene);
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    world.Step();
}

engine::fsm::Machine& FsmTest::MachineAt(std::string_view path, std::size_t index) {
    engine::GameObject* go = engine::GameObject::Find(path);
    EXPECT_NE(go, nullptr) << path;
    // A failed lookup is recorded by the EXPECTs and answered with this shared dummy, so the
    // caller always gets a usable reference.
    static engine::fsm::Machine none("none");
    if (!go) return none;
    auto machines = engine::fsm::MachinesOf(*go);
    EXPECT_LT(index, machines.size()) << path;
    return index < machines.size() ? *machines[index] : none;
}

engine::fsm::Machine& FsmTest::NewMachine(const std::string& name) {
    auto* go = engine::GameObject::Create(name);
    auto* c = go->AddComponent<engine::fsm::MachineComponent>();
    c->machine().SetName(name);
    return c->machine();
}

std::vector<std::string> FsmTest::Errors() const {
    std::vector<std::string> out;
    for (const auto& e : const_cast<engine::testing::HeadlessWorld&>(world).log().entries())
        if (e.type == engine::LogType::Error) out.push_back(e.message);
    return out;
}

}  // namespace fsm_test
