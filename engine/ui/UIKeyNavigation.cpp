/*
 * Moves the event system's selection between objects in answer to navigation events. Every enabled
 * component registers itself in one shared list, which serves both as the set of candidates for
 * the directional search and as the order for Next and Previous. `OnNavigate` asks `Target` for a
 * destination and selects it.
 */
#include "engine/ui/UIKeyNavigation.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRect.h"

namespace engine::ui {
namespace {

// Holds plain pointers, so an entry is good only because `OnDisable` removes it.
std::vector<UIKeyNavigation*>& Enabled() {
    static std::vector<UIKeyNavigation*> list;
    return list;
}

glm::vec2 CentreOf(const UIKeyNavigation* n) {
    if (const UIRect* r = n->GetComponent<UIRect>()) return glm::vec2(r->WorldPoint({0.5f, 0.5f}));
    return glm::vec2(n->transform()->position());
}

}  // namespace

void UIKeyNavigation::OnEnable() { Enabled().push_back(this); }
void UIKeyNavigation::OnDisable() { std::erase(Enabled(), this); }

void UIKeyNavigation::Start() {
    UIEventSystem& events = UIEventSystem::Ensure();
    if (startsSelected && !events.selectedObject()) events.SetSelected(gameObject());
}

// Compares centres in world space, with y pointing up. Returns null when nothing lies that way.
GameObject* UIKeyNavigation::Nearest(glm::vec2 direction) const {
    const glm::vec2 from = CentreOf(this);
    GameObject* best = nullptr;
    float bestScore = 1e30f;
    for (const UIKeyNavigation* other : Enabled()) {
        if (other == this) continue;
        const glm::vec2 d = CentreOf(other) - from;
        const float along = glm::dot(d, direction);
        // Skips whatever is behind or exactly to the side.
        if (along <= 0.0f) continue;
        // Straight ahead beats the same distance off to the side.
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        // Sideways distance counts double. Going right, an object at (10, 0) scores 10 and one at
        // (6, 4) scores 6 + 2 * 4 = 14, so the first wins although it is farther away.
        const float score = along + 2.0f * across;
        if (score < bestScore) bestScore = score, best = other->gameObject();
    }
    return best;
}

GameObject* UIKeyNavigation::Target(NavigateDirection d) const {
    switch (d) {
        case NavigateDirection::Up: return onUp ? onUp.get() : Nearest({0, 1});
        case NavigateDirection::Down: return onDown ? onDown.get() : Nearest({0, -1});
        case NavigateDirection::Left: return onLeft ? onLeft.get() : Nearest({-1, 0});
        case NavigateDirection::Right: return onRight ? onRight.get() : Nearest({1, 0});
        case NavigateDirection::Next:
        case NavigateDirection::Previous: {
            const auto& list = Enabled();
            const auto it = std::find(list.begin(), list.end(), this);
            // Null when this component is not enabled or has no other to go to.
            if (it == list.end() || list.size() < 2) return nullptr;
            const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(list.size());
            const std::ptrdiff_t i = it - list.begin() + (d == NavigateDirection::Next ? 1 : -1);
            // Adding `n` keeps the remainder from going negative: with three entries, Previous
            // from 0 gives (-1 + 3) % 3 = 2, and Next from 2 gives 6 % 3 = 0.
            return list[static_cast<std::size_t>((i + n) % n)]->gameObject();
        }
    }
    return nullptr;
}

EventFilter UIKeyNavigation::OnNavigate(const NavigateEvent& e) {
    GameObject* target = Target(e.direction);
    // With no target the event is passed on and the selection stays.
    if (!target) return EventFilter::Pass;
    UIEventSystem::Ensure().SetSelected(target);
    return EventFilter::Stop;
}

}  // namespace engine::ui
