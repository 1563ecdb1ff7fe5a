#pragma once
// Fits its interface element to the screen's safe area: each frame, when the safe area moved by
// more than 0.01 pixel on any side, the element's anchors take the safe area's fraction of the
// screen. The first frame always applies. Main thread.

#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class UIRect;
}

namespace VelmoraNet::UserInterface {

class SafeAreaRectTransform final : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<SafeAreaRectTransform>& t);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::ui::UIRect> _rect;
    engine::Rect _lastSafeArea;
};

}  // namespace VelmoraNet::UserInterface
