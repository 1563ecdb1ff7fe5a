#pragma once
// Shows its on layer while on and its off layer while off (a missing layer is skipped); a click of
// the button on the same object flips it. Main thread.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace assets {
template <class T>
class TypeBuilder;
}
}  // namespace engine

namespace VelmoraNet::UserInterface {

class ToggleButton final : public engine::Behaviour {
public:
    struct UI {
        engine::Ref<engine::GameObject> onLayer, offLayer;
        static void Describe(engine::assets::TypeBuilder<UI>& t);
    };
    static void Describe(engine::assets::TypeBuilder<ToggleButton>& t);

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    /// Bound in the template to the button's click.
    void OnButtonClicked() { SetIsOn(!_isOn); }

    UI _ui;

protected:
    void OnEnable() override { Refresh(); }

private:
    void Refresh();
    bool _isOn = false;
};

}  // namespace VelmoraNet::UserInterface
