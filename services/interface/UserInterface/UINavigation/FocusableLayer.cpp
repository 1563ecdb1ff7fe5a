/*
 * Keeps the focusables of one layer in registration order and enters the layer in the manager's
 * list while it is enabled. Both list operations also drop references to destroyed focusables. The
 * _registered flag tells whether the manager was reached, so that Start can try again and
 * OnDisable withdraws only a layer that was entered.
 */
#include "services/interface/UserInterface/UINavigation/FocusableLayer.h"

#include <algorithm>

#include "services/foundation/Foundation/CoreApplication.h"
#include "services/interface/UserInterface/UINavigation/Focusable.h"
#include "services/interface/UserInterface/UINavigation/UINavigationManager.h"

namespace VelmoraNet::UserInterface {

void FocusableLayer::RegisterFocusable(Focusable* focusable) {
    if (!focusable) return;
    std::erase_if(_focusables, [](const engine::Ref<Focusable>& f) { return !f; });
    // Registering twice keeps the first place in the order.
    if (std::find(_focusables.begin(), _focusables.end(), focusable) == _focusables.end())
        _focusables.emplace_back(focusable);
}

void FocusableLayer::UnRegisterFocusable(Focusable* focusable) {
    std::erase_if(_focusables, [focusable](const engine::Ref<Focusable>& f) { return !f || f.get() == focusable; });
}

void FocusableLayer::OnEnable() {
    if (Foundation::CoreApplication::IsQuitting()) return;
    if (UINavigationManager* manager = UINavigationManager::Find()) {
        manager->RegisterFocusableLayer(this);
        _registered = true;
    }
}

void FocusableLayer::Start() {
    // A layer of a scene loaded with the root itself may have been enabled before the root woke.
    if (!_registered) OnEnable();
}

void FocusableLayer::OnDisable() {
    if (!_registered || Foundation::CoreApplication::IsQuitting()) return;
    // Cleared before the lookup, so the flag falls even if the manager is already gone.
    _registered = false;
    if (UINavigationManager* manager = UINavigationManager::Find()) manager->UnRegisterFocusableLayer(this);
}

}  // namespace VelmoraNet::UserInterface
