#pragma once
// A group of focusables, typically one a dialog. Layers stack in the order they were enabled; a
// modal layer hides the layers below it from navigation. "Back" runs the OnBackAction of the
// first layer from the top that has one.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Callbacks.h"

namespace VelmoraNet::UserInterface {

class Focusable;

class FocusableLayer : public engine::Behaviour {
public:
    static constexpr const char* _documentation =
        "Groups the Focusables below it; a modal layer keeps focus inside itself while it is enabled.";

    /// The layers below are not reachable while this one is enabled.
    bool modal = true;
    engine::ui::CallbackList<> OnBackAction;

    /// In registration order. Do not store.
    const std::vector<engine::Ref<Focusable>>& Focusables() const { return _focusables; }
    void RegisterFocusable(Focusable* focusable);
    void UnRegisterFocusable(Focusable* focusable);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Ref<Focusable>> _focusables;
    bool _registered = false;
};

}  // namespace VelmoraNet::UserInterface
