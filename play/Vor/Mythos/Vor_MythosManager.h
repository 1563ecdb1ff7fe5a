#pragma once
// Stands for the mythos manager until the mythos events land: the scenario's deck, the queue of
// story events by priority, and the phase ends the game controller reports (nothing listens yet).
// Drawing and running events come with the mythos events.

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "framework/Tools/SingletonBehaviour.h"
#include "play/Vor/Mythos/MythosEventDeckManager.h"
#include "play/Vor/Mythos/Vor_MythosEvent.h"

class Scenario;

class Vor_MythosManager : public SingletonBehaviour<Vor_MythosManager> {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_MythosManager>&) {}

    static Vor_MythosManager* Instance() { return s_instance.get(); }

    /// The deck, made by SetScenario; null before.
    engine::Ref<MythosEventDeckManager> MythosDeck;
    /// The queue, highest priority first.
    std::vector<engine::Ref<Vor_MythosEvent>> StoryEventList;

    /// A new deck of the scenario's events (once the manager exists).
    static void SetScenario(Scenario* scenario);
    static int Count();
    /// Queues the event unless it is queued already, then re-sorts.
    static void AddEvent(Vor_MythosEvent* eventToAdd);
    static void ClearStoryQueue();
    static void LoadMythosDeck(const std::vector<int>* drawMythosIds, const std::vector<int>* discardedMythosIds);
    static void EndInvestigatorPhase() {}
    static void EndMythosPhase() {}

protected:
    void Initialize() override;
};
