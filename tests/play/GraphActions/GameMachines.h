#pragma once
// A new game of the sample scenario, and small machines built in code for one action each: the
// action's state "Test", and one state for each event it may send, named after the event.

#include <string>
#include <vector>

#include "engine/fsm/Fsm.h"
#include "play/GraphActions/FlowActionTypes.h"
#include "tests/session/Vor/Serialization/GameSaveWorld.h"

namespace actions_test {

class GameMachines : public gamesave_test::GameSaveWorld {
protected:
    void SetUp() override {
        RegisterFlowActionTypes();
        StartNewGame();
    }

    /// A machine (not started) whose state "Test" goes to a state named after each of `events`;
    /// "FINISHED" leads to "Finished".
    static engine::fsm::Machine& NewMachine(const std::vector<std::string>& events, const std::string& name = "Test") {
        auto* go = engine::GameObject::Create(name);
        auto& machine = go->AddComponent<engine::fsm::MachineComponent>()->machine();
        machine.SetName(name);
        auto& test = machine.AddState("Test");
        test.AddTransition(engine::fsm::EventId::Finished(), machine.AddState("Finished"));
        for (const std::string& e : events) test.AddTransition(engine::fsm::EventId::Get(e), machine.AddState(e));
        return machine;
    }
    template <class A>
    static A* Add(engine::fsm::Machine& machine) {
        return machine.FindState("Test")->AddAction<A>();
    }
    static engine::fsm::EventId Ev(const char* name) { return engine::fsm::EventId::Get(name); }
    /// Error entries of the log, in order.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& e : log.entries())
            if (e.type == engine::LogType::Error) out.push_back(e.message);
        return out;
    }
};

}  // namespace actions_test
