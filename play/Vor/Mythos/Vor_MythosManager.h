#pragma once
// Vor_MythosManager: the scene's queue of mythos and story events by priority, the scenario's
// mythos deck, and the manager's own state machine, which hears when a phase ends and runs the
// Mythos phase. Every static does nothing, or gives 0, false or null, without a manager.

#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/fsm/MachineComponent.h"
#include "framework/Tools/SingletonBehaviour.h"
#include "play/Vor/Mythos/MythosEventDeckManager.h"
#include "play/Vor/Mythos/Vor_MythosEvent.h"

class MythosEventModel;
class MythosEventTypeModel;
class Scenario;

class Vor_MythosManager : public SingletonBehaviour<Vor_MythosManager> {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_MythosManager>&) {}

    static Vor_MythosManager* Instance() { return InstanceExists() ? s_instance.get() : nullptr; }

    /// The deck, made by SetScenario; null before.
    engine::Ref<MythosEventDeckManager> MythosDeck;
    /// The queue, highest priority first.
    std::vector<engine::Ref<Vor_MythosEvent>> StoryEventList;

    /// A new deck of the scenario's events; a null scenario is an authoring error (logged).
    static void SetScenario(Scenario* scenario);
    static int Count();
    /// No queued event blocks mythos events.
    static bool CanAddMythosEvent();
    /// Queues the event unless it is queued already, then re-sorts.
    static void AddEvent(Vor_MythosEvent* eventToAdd);
    static void RemoveEvent(Vor_MythosEvent* eventToRemove);
    /// Takes the first (highest priority) queued event; null when the queue is empty.
    static Vor_MythosEvent* GetNextEvent();
    static MythosEventModel* GetRandomMythos();
    static void AddMythosEventTypes(const MythosEventTypeModel* type);
    static void LoadMythosDeck(const std::vector<int>* drawMythosIds, const std::vector<int>* discardedMythosIds);
    static void ClearStoryQueue();
    /// After 1 s, "INVESTIGATOR_PHASE_END" / "MYTHOS_PHASE_END" to the manager's machine.
    static void EndInvestigatorPhase();
    static void EndMythosPhase();

    static constexpr const char* kInvestigatorPhaseEnd = "INVESTIGATOR_PHASE_END";
    static constexpr const char* kMythosPhaseEnd = "MYTHOS_PHASE_END";

protected:
    void Initialize() override;

private:
    engine::Routine CoroutineEndPhase(std::string eventName);
    void Sort();

    engine::Ref<engine::fsm::MachineComponent> _fsm;
    Scenario* scenario = nullptr;
};
