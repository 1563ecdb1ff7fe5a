/*
 * Ties a control to focus navigation: it finds the control on its object, tells whether and where
 * navigation can land on it, and stays registered with a layer while enabled. Gather looks the
 * components up once and the accessors share its cached references. Start gathers anew, links the
 * chain backwards and registers if OnEnable found no layer.
 */
#include "services/interface/UserInterface/UINavigation/Focusable.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIToggle.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/interface/UserInterface/UINavigation/FocusableLayer.h"
#include "services/interface/UserInterface/UINavigation/UINavigationManager.h"

namespace VelmoraNet::UserInterface {

void Focusable::Gather() const {
    if (_gathered) return;
    // Set before the search and whatever it finds, so an object without a control is not searched
    // on every query.
    _gathered = true;
    // The first match wins. With a button and an input field on one object the button is the
    // selectable, yet InputField still returns the field.
    engine::Behaviour* selectable = GetComponent<engine::ui::UIButton>();
    if (!selectable) selectable = GetComponent<engine::ui::UIToggle>();
    if (!selectable) selectable = GetComponent<engine::ui::UISlider>();
    _inputField = GetComponent<engine::ui::UIInput>();
    if (!selectable) selectable = _inputField.get();
    _selectable = selectable;
    _canvas = GetComponentInParent<engine::ui::UIRoot>();
}

void Focusable::Start() {
    _gathered = false;  // the object is complete now
    Gather();
    if (!_selectable) Foundation::VelmLogger::Error(_kModuleName, std::string_view("Missing Selectable component"));
    // Only the predecessor writes this link. If two focusables name the same next, the one that
    // starts last becomes its previous.
    if (Focusable* n = next.get()) n->previous = this;
    if (!_registeredLayer && isActiveAndEnabled()) OnEnable();  // enabled before the services root woke
}

engine::Behaviour* Focusable::Selectable() const {
    Gather();
    return _selectable.get();
}

engine::ui::UIInput* Focusable::InputField() const {
    Gather();
    return _inputField.get();
}

engine::ui::UIRoot* Focusable::Canvas() const {
    Gather();
    return _canvas.get();
}

bool Focusable::IsInteractable() const {
    const engine::Behaviour* s = Selectable();
    if (!s || !s->enabled()) return false;
    // A button carries its own enabled state besides the component's, and both must hold; the
    // other controls have only the component's checked.
    if (const auto* button = dynamic_cast<const engine::ui::UIButton*>(s)) return button->isEnabled();
    return true;
}

bool Focusable::IsNavigable() const { return isActiveAndEnabled() && IsInteractable(); }

FocusableLayer* Focusable::GetFocusableLayer() const {
    // The search starts at the parent, so a layer on the focusable's own object is not taken as
    // its layer.
    if (const engine::Transform* parent = transform()->parent())
        if (auto* layer = parent->gameObject()->GetComponentInParent<FocusableLayer>()) return layer;
    UINavigationManager* manager = UINavigationManager::Find();
    return manager ? manager->RootFocusableLayer() : nullptr;
}

glm::vec2 Focusable::ViewportPosition() const {
    const engine::ui::UIRoot* root = Canvas();
    if (!root) {
        const engine::Camera* camera = engine::Camera::main();
        return camera ? glm::vec2(camera->WorldToViewportPoint(transform()->position())) : glm::vec2(0.0f);
    }
    // Every root is an overlay: the centre of the control in the root's rectangle, 0..1 each way.
    const engine::ui::UIRect* rootRect = root->rectTransform();
    const glm::mat4 toRoot = root->transform()->worldToLocalMatrix();
    glm::vec3 centre = transform()->position();
    if (const auto* rect = GetComponent<engine::ui::UIRect>()) centre = rect->WorldPoint({0.5f, 0.5f});
    const glm::vec2 local = glm::vec2(toRoot * glm::vec4(centre, 1.0f));
    const engine::Rect area = rootRect ? rootRect->rect() : engine::Rect{};
    // A rectangle without area would mean dividing by zero below, so the control counts as
    // centred.
    if (area.width <= 0.0f || area.height <= 0.0f) return glm::vec2(0.5f);
    // With xMin -400 and width 800, a local x of 200 gives (200 + 400) / 800 = 0.75.
    return {(local.x - area.xMin()) / area.width, (local.y - area.yMin()) / area.height};
}

void Focusable::OnEnable() {
    if (Foundation::CoreApplication::IsQuitting()) return;
    FocusableLayer* layer = GetFocusableLayer();
    if (!layer) return;
    layer->RegisterFocusable(this);
    // Remembered for OnDisable, because a lookup made then could find a different layer if the
    // object was moved to another parent.
    _registeredLayer = layer;
}

void Focusable::OnDisable() {
    if (Foundation::CoreApplication::IsQuitting()) return;
    if (FocusableLayer* layer = _registeredLayer.get()) layer->UnRegisterFocusable(this);
    _registeredLayer.reset();
}

}  // namespace VelmoraNet::UserInterface
