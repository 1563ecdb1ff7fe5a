#pragma once
// Shared fixture of the state-machine tests: a headless world, the runtime's types registered,
// the test data folder as resources, and a probe action that writes its hooks into a journal.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fsm/Fsm.h"
#include "engine/testing/HeadlessWorld.h"

namespace fsm_test {

/// "enter closed", "update closed", "exit closed", in the order the hooks ran.
std::vector<std::string>& Journal();

/// Writes its hooks into the journal; finishes on entry with `finish`, or after `updates` updates
/// (which only then are written).
class Probe : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<Probe>& t) {
        t.Field("label", &Probe::label).Field("finish", &Probe::finish).Field("updates", &Probe::updates);
    }
    void OnEnter() override {
        ++entries;
        seen = 0;
        Journal().push_back("enter " + label);
        if (finish) Finish();
    }
    void OnUpdate() override {
        if (updates <= 0) return;  // the journal shows only the updates asked for
        Journal().push_back("update " + label);
        if (++seen >= updates) Finish();
    }
    void OnExit() override { Journal().push_back("exit " + label); }

    std::string label;
    bool finish = false;
    int updates = 0;
    int entries = 0;  ///< across every entry of its state: actions persist

private:
    int seen = 0;
};

class FsmTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::filesystem::path dataRoot() { return std::filesystem::path(VOR_TEST_DATA) / "data"; }

    /// Loads a scene of the data folder (single mode) and runs its first frame.
    void Load(const std::string& scene);
    /// The machine `index` (component order) of the object at `path`.
    engine::fsm::Machine& MachineAt(std::string_view path, std::size_t index = 0);
    /// A new object with an empty machine component, for machines built in code.
    engine::fsm::Machine& NewMachine(const std::string& name);
    /// Error entries of the log, in order.
    std::vector<std::string> Errors() const;

    engine::testing::HeadlessWorld world;
};

inline engine::fsm::EventId Ev(std::string_view name) { return engine::fsm::EventId::Get(name); }

}  // namespace fsm_test
