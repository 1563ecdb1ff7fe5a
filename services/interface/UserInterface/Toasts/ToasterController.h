#pragma once
// ToasterController: the singleton, made on demand from the built-in template "ToasterController",
// that places toasts at eight anchors of the screen, stacks them there (the newest at the anchor
// point), slides them into place, and removes itself once the last dismissed toast has faded.
// It and its toasts survive scene loads. Main thread.

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class UIRect;
}

namespace VelmoraNet::UserInterface {

class Toaster;

class ToasterController final : public engine::Behaviour {
public:
    static constexpr const char* _kModuleName = "ToasterController";
    static constexpr const char* kTemplatePath = "ToasterController";

    /// There is no middle-centre anchor.
    enum class Anchor { TopLeft = 0, TopCenter, TopRight, MiddleLeft, MiddleRight, BottomLeft, BottomCenter, BottomRight };
    static constexpr std::size_t kAnchorCount = 8;

    struct AnchorContainer {
        static void Describe(engine::assets::TypeBuilder<AnchorContainer>& t);
        Anchor anchor = Anchor::TopLeft;
        engine::Ref<engine::ui::UIRect> container;
    };

    static void Describe(engine::assets::TypeBuilder<ToasterController>& t);

    /// A toast of the interface skin's template at `anchor`; null without a skin template or
    /// without the controller's template (logged).
    static Toaster* InstantiateToaster(const std::string& title, const std::string& message, bool showCloseButton,
                                       bool adaptSizeToContent, Anchor anchor);
    static Toaster* InstantiateToaster(engine::ui::UIRect* customContent, bool showCloseButton, Anchor anchor);
    /// Fades a placed toast out and destroys it; the others close the gap. Nothing for one that is
    /// not placed.
    static void DismissToaster(Toaster* toaster);
    static void DismissAllToasters();
    /// Destroys the singleton's object and forgets it.
    static void DestroyInstance();
    /// The singleton, or null (never makes one).
    static ToasterController* Existing();

    /// A new list of every placed toast, anchor by anchor, oldest first.
    std::vector<Toaster*> AllToasters() const;
    /// Where a placed toast is moving to, relative to its anchor point.
    glm::vec2 TargetPosition(const Toaster& toaster) const;

    /// Fraction of the remaining way a toast covers per second (clamped to one frame's full way).
    float animationSpeed = 1.0f;
    std::vector<AnchorContainer> _anchorContainers;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static ToasterController* Instance();
    void Push(Toaster* toaster, Anchor anchor);
    void Dismiss(Toaster* toaster);
    void LayOut(Anchor anchor);
    void ToasterNeedsLayout(Toaster* toaster);
    void ForgetDestroyed();

    std::array<engine::Ref<engine::ui::UIRect>, kAnchorCount> _anchorToContainer;
    std::array<std::vector<engine::Ref<Toaster>>, kAnchorCount> _toastersAtAnchor;
    std::unordered_map<engine::InstanceId, Anchor> _anchorOfToaster;
    std::unordered_map<engine::InstanceId, glm::vec2> _targetPositionOfToaster;
    std::array<bool, kAnchorCount> _anchorNeedsLayout{};
    std::vector<engine::Ref<Toaster>> _toastersToBeDestroyed;
};

}  // namespace VelmoraNet::UserInterface
