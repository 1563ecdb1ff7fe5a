#include "engine/ui/detail/UIParts.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/ui/UICollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui::detail {

UIParts::UIParts(const GameObject& go) : go_(go) {
    for (const auto& c : go.components()) kinds_ |= KindsOf(*c);
}

template <class T>
T* UIParts::Get(Kind kind) const {
    return (kinds_ & kind) ? go_.GetComponent<T>() : nullptr;
}

UIRect* UIParts::rect() const { return Get<UIRect>(kRect); }
UIWidget* UIParts::widget() const { return Get<UIWidget>(kWidget); }
UIPanel* UIParts::panel() const { return Get<UIPanel>(kPanel); }
UICollider* UIParts::collider() const { return Get<UICollider>(kCollider); }

unsigned UIParts::KindsOf(const Component& c) {
    // Keyed by the dynamic type's type_info: a type seen under two type_info objects only gets
    // two entries, each right. One table a thread, so no locking.
    thread_local std::unordered_map<const std::type_info*, unsigned> known;
    const auto [it, added] = known.try_emplace(&typeid(c), 0u);
    if (added) {
        unsigned kinds = 0;
        if (dynamic_cast<const UIRect*>(&c)) kinds |= kRect;
        if (dynamic_cast<const UIWidget*>(&c)) kinds |= kWidget;
        if (dynamic_cast<const UIPanel*>(&c)) kinds |= kPanel;
        if (dynamic_cast<const UICollider*>(&c)) kinds |= kCollider;
        it->second = kinds;
    }
    return it->second;
}

}  // namespace engine::ui::detail
