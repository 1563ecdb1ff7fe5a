#pragma once
// Hands its interface element to the community hub's layout, which sets its anchors to the area
// left free by the hub: registered when enabled and at each later hub start, removed when
// disabled. Main thread.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class UIRect;
}

namespace VelmoraNet::UserInterface {

class CommunityHubLauncher;

class AutoLayoutRectTransform final : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<AutoLayoutRectTransform>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RegisterWithHub();

    engine::Ref<engine::ui::UIRect> _rect;
    engine::Ref<CommunityHubLauncher> _launcher;
    engine::Event<>::Token _startToken = 0;
};

}  // namespace VelmoraNet::UserInterface
