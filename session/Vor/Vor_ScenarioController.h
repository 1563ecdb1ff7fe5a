#pragma once
// Vor_ScenarioController: the scenario scene's story object. Starting the scenario sends
// "BEGIN SCENARIO" to the story machine on the same object; the machine takes it from there.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/fsm/MachineComponent.h"
#include "framework/Tools/SingletonBehaviour.h"

class Vor_ScenarioController : public SingletonBehaviour<Vor_ScenarioController> {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_ScenarioController>&) {}

    static Vor_ScenarioController* Instance() { return s_instance.get(); }
    /// Nothing without a controller or a story machine.
    static void StartScenario();

    engine::fsm::MachineComponent* StoryFsm() const { return _storyFsm.get(); }

protected:
    void Initialize() override { _storyFsm = GetComponent<engine::fsm::MachineComponent>(); }

private:
    engine::Ref<engine::fsm::MachineComponent> _storyFsm;
};
