#include "play/Vor/Mythos/Vor_MythosManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"

void Vor_MythosManager::Initialize() {
    StoryEventList.clear();
    StoryEventList.reserve(16);
}

void Vor_MythosManager::SetScenario(Scenario* scenario) {
    Vor_MythosManager* m = Instance();
    if (!m) return;
    m->MythosDeck = engine::Ref<MythosEventDeckManager>(m->gameObject()->AddComponent<MythosEventDeckManager>());
    m->MythosDeck->Initialize(scenario);
}

int Vor_MythosManager::Count() { return Instance() ? static_cast<int>(Instance()->StoryEventList.size()) : 0; }

void Vor_MythosManager::AddEvent(Vor_MythosEvent* eventToAdd) {
    Vor_MythosManager* m = Instance();
    if (!m || !eventToAdd) return;
    auto& list = m->StoryEventList;
    if (std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.get() == eventToAdd; })) return;
    list.emplace_back(eventToAdd);
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return (a ? a->Priority : 0) > (b ? b->Priority : 0);
    });
}

void Vor_MythosManager::ClearStoryQueue() {
    if (Vor_MythosManager* m = Instance()) m->StoryEventList.clear();
}

void Vor_MythosManager::LoadMythosDeck(const std::vector<int>* drawMythosIds, const std::vector<int>* discardedMythosIds) {
    Vor_MythosManager* m = Instance();
    if (m && m->MythosDeck) m->MythosDeck->Initialize(drawMythosIds, discardedMythosIds);
}
