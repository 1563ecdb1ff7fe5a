/*
 * Keeps the queue of story events in priority order and passes deck requests on to the mythos
 * event deck. SetScenario creates that deck, so it must run before an event is drawn, a type is
 * added or a saved deck is loaded; until then those calls do nothing or give null. The static
 * calls also do nothing without a manager.
 */
#include "play/Vor/Mythos/Vor_MythosManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/Tools/DebugBehaviour.h"

void Vor_MythosManager::Initialize() {
    _fsm = engine::Ref<engine::fsm::MachineComponent>(GetComponent<engine::fsm::MachineComponent>());
    StoryEventList.clear();
    StoryEventList.reserve(16);
}

void Vor_MythosManager::SetScenario(Scenario* scenario) {
    Vor_MythosManager* m = Instance();
    if (!m) return;
    m->scenario = scenario;
    m->MythosDeck = engine::Ref<MythosEventDeckManager>(m->gameObject()->AddComponent<MythosEventDeckManager>());
    // A null scenario still leaves a deck, though an empty one, which LoadMythosDeck can fill.
    m->MythosDeck->Initialize(scenario);
    if (!scenario) DebugBehaviour::LogError("Set the Scenario for the scene on the Scenario object !");
}

int Vor_MythosManager::Count() { return Instance() ? static_cast<int>(Instance()->StoryEventList.size()) : 0; }

// Entries whose object is gone do not block, and without a manager the answer is false.
bool Vor_MythosManager::CanAddMythosEvent() {
    Vor_MythosManager* m = Instance();
    if (!m) return false;
    return std::none_of(m->StoryEventList.begin(), m->StoryEventList.end(),
                        [](const auto& e) { return e && e->BlocksMythosEvents; });
}

void Vor_MythosManager::Sort() {
    // The sort is stable, so events of equal priority keep their order of arrival: adding a 5 to a
    // queue of 5 and 0 puts it second. An entry whose object is gone sorts as 0.
    std::stable_sort(StoryEventList.begin(), StoryEventList.end(), [](const auto& a, const auto& b) {
        return (a ? a->Priority : 0) > (b ? b->Priority : 0);
    });
}

void Vor_MythosManager::AddEvent(Vor_MythosEvent* eventToAdd) {
    Vor_MythosManager* m = Instance();
    if (!m || !eventToAdd) return;
    auto& list = m->StoryEventList;
    // An event already queued is not added again, so it cannot come up twice from one queueing.
    if (std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.get() == eventToAdd; })) return;
    list.emplace_back(eventToAdd);
    m->Sort();
}

void Vor_MythosManager::RemoveEvent(Vor_MythosEvent* eventToRemove) {
    Vor_MythosManager* m = Instance();
    if (!m || !eventToRemove) return;
    auto& list = m->StoryEventList;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.get() == eventToRemove; });
    if (it == list.end()) return;
    list.erase(it);
    // Erasing keeps the order, but Priority is a public field and may have changed since the last
    // sort.
    m->Sort();
}

Vor_MythosEvent* Vor_MythosManager::GetNextEvent() {
    Vor_MythosManager* m = Instance();
    if (!m) return nullptr;
    auto& list = m->StoryEventList;
    // A queued event whose object is gone cannot run: it is dropped on the way.
    while (!list.empty()) {
        Vor_MythosEvent* next = list.front().get();
        // Taken off the queue before it is returned, so an event that blocks mythos events stops
        // blocking once it is handed out.
        list.erase(list.begin());
        if (next) return next;
    }
    return nullptr;
}

MythosEventModel* Vor_MythosManager::GetRandomMythos() {
    Vor_MythosManager* m = Instance();
    return m && m->MythosDeck ? m->MythosDeck->PickEvent() : nullptr;
}

void Vor_MythosManager::AddMythosEventTypes(const MythosEventTypeModel* type) {
    Vor_MythosManager* m = Instance();
    if (m && m->MythosDeck) m->MythosDeck->AddMythosEventType(type);
}

void Vor_MythosManager::LoadMythosDeck(const std::vector<int>* drawMythosIds, const std::vector<int>* discardedMythosIds) {
    Vor_MythosManager* m = Instance();
    // Replaces the piles SetScenario dealt, so a load has to come after it.
    if (m && m->MythosDeck) m->MythosDeck->Initialize(drawMythosIds, discardedMythosIds);
}

void Vor_MythosManager::ClearStoryQueue() {
    if (Vor_MythosManager* m = Instance()) m->StoryEventList.clear();
}

void Vor_MythosManager::EndInvestigatorPhase() {
    if (Vor_MythosManager* m = Instance()) m->StartCoroutine(m->CoroutineEndPhase(kInvestigatorPhaseEnd));
}

void Vor_MythosManager::EndMythosPhase() {
    if (Vor_MythosManager* m = Instance()) m->StartCoroutine(m->CoroutineEndPhase(kMythosPhaseEnd));
}

// The name is taken by value so that it lives through the wait.
engine::Routine Vor_MythosManager::CoroutineEndPhase(std::string eventName) {
    co_await engine::WaitForSeconds{1.0f};
    // Checked after the wait, since the machine may be gone by then.
    if (_fsm) _fsm->machine().SendEvent(engine::fsm::EventId::Get(eventName));
}
