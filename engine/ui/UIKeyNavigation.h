#pragma once
// UIKeyNavigation: lets the navigation keys move the selection from its object: to the object
// named for the direction, or else to the nearest navigable object that way (Tab and Shift+Tab
// go through them in the order they were enabled).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Events.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

class UIKeyNavigation final : public Behaviour, public UIEventHandler {
public:
    static void Describe(assets::TypeBuilder<UIKeyNavigation>& t);

    Ref<GameObject> onUp, onDown, onLeft, onRight;
    /// Selected when it starts, if nothing else is.
    bool startsSelected = false;

    /// The object a direction leads to from this one, or null.
    GameObject* Target(NavigateDirection d) const;

    bool Handles(UIEventType type) const override { return type == UIEventType::Navigate; }
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    EventFilter OnNavigate(const NavigateEvent& e) override;

private:
    GameObject* Nearest(glm::vec2 direction) const;
};

}  // namespace engine::ui
