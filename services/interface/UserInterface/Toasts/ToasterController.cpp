/*
 * Keeps one controller that creates toasts, stacks them at eight anchors and slides them into
 * place. InstantiateToaster builds a toast, fills it and pushes it just outside its container;
 * later changes only mark an anchor as needing layout. Each Update drops destroyed toasts, lays
 * out the marked anchors and moves every listed toast towards its target. Dismissing takes a toast
 * out of its stack at once but holds it in a second list until its fade ends. When the last toast
 * is gone the controller destroys itself, and the next request creates a new one.
 */
#include "services/interface/UserInterface/Toasts/ToasterController.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIRect.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/interface/UserInterface/InterfaceSkin.h"
#include "services/interface/UserInterface/ElementTools.h"
#include "services/interface/UserInterface/Toasts/Toaster.h"

namespace VelmoraNet::UserInterface {

using Anchor = ToasterController::Anchor;
using Foundation::VelmLogger;

constexpr engine::assets::EnumEntry<Anchor> kAnchorNames[] = {
    {"TopLeft", Anchor::TopLeft},         {"TopCenter", Anchor::TopCenter},     {"TopRight", Anchor::TopRight},
    {"MiddleLeft", Anchor::MiddleLeft},   {"MiddleRight", Anchor::MiddleRight}, {"BottomLeft", Anchor::BottomLeft},
    {"BottomCenter", Anchor::BottomCenter}, {"BottomRight", Anchor::BottomRight}};
constexpr engine::assets::EnumTable<Anchor> DescribeEnum(Anchor) { return {"Anchor", kAnchorNames}; }

namespace {

// The one shared controller. Code that must not create one goes through Existing(); Instance()
// loads the template when this is empty.
engine::Ref<ToasterController> s_toasterController;

// Anchor values index the per-anchor arrays directly, so they must stay contiguous from 0 and
// below kAnchorCount.
std::size_t Index(Anchor a) { return static_cast<std::size_t>(a); }

/// The point of the container a toast hangs from (also its pivot).
glm::vec2 AnchorPoint(Anchor a) {
    switch (a) {
        case Anchor::TopLeft: return {0.0f, 1.0f};
        case Anchor::TopCenter: return {0.5f, 1.0f};
        case Anchor::TopRight: return {1.0f, 1.0f};
        case Anchor::MiddleLeft: return {0.0f, 0.5f};
        case Anchor::MiddleRight: return {1.0f, 0.5f};
        case Anchor::BottomLeft: return {0.0f, 0.0f};
        case Anchor::BottomCenter: return {0.5f, 0.0f};
        case Anchor::BottomRight: return {1.0f, 0.0f};
    }
    return {0.0f, 1.0f};
}

/// Just outside the container's edge, so a new toast slides in.
glm::vec2 InitialOffset(Anchor a, glm::vec2 size) {
    // Offsets are relative to the anchor point, with y growing upwards. A 320 by 96 toast starts
    // at (0, 96) for TopLeft, one height above the top edge, and at (-320, 0) for MiddleLeft.
    switch (a) {
        case Anchor::MiddleLeft: return {-size.x, 0.0f};
        case Anchor::MiddleRight: return {size.x, 0.0f};
        case Anchor::BottomLeft:
        case Anchor::BottomCenter:
        case Anchor::BottomRight: return {0.0f, -size.y};
        default: return {0.0f, size.y};
    }
}

/// How the stack grows away from the anchor point past a toast of `size`.
glm::vec2 StackStep(Anchor a, glm::vec2 size) {
    // Top anchors stack downwards, bottom anchors upwards, and the two middle anchors sideways
    // towards the centre. Past a 320 by 96 toast, TopLeft moves on by (0, -96) and MiddleRight by
    // (-320, 0).
    switch (a) {
        case Anchor::MiddleLeft: return {size.x, 0.0f};
        case Anchor::MiddleRight: return {-size.x, 0.0f};
        case Anchor::BottomLeft:
        case Anchor::BottomCenter:
        case Anchor::BottomRight: return {0.0f, size.y};
        default: return {0.0f, -size.y};
    }
}

engine::ui::UIRect* RectOf(Toaster& t) { return engine::ui::EnsureRect(t.gameObject()); }

bool IsDead(const engine::Ref<Toaster>& t) { return !t; }

}  // namespace

void ToasterController::AnchorContainer::Describe(engine::assets::TypeBuilder<AnchorContainer>& t) {
    t.Field("anchor", &AnchorContainer::anchor).Field("container", &AnchorContainer::container);
}

void ToasterController::Describe(engine::assets::TypeBuilder<ToasterController>& t) {
    t.Field("animationSpeed", &ToasterController::animationSpeed)
        .Field("_anchorContainers", &ToasterController::_anchorContainers);
}

ToasterController* ToasterController::Existing() { return s_toasterController.get(); }

ToasterController* ToasterController::Instance() {
    if (ToasterController* c = s_toasterController.get()) return c;
    auto file = engine::assets::Resources::TryLoad<engine::assets::Template>(kTemplatePath);
    if (!file) {
        VelmLogger::Error(_kModuleName, "The toast controller's template could not be loaded: " + file.error().message);
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(*file.value());
    ToasterController* made = go ? go->GetComponent<ToasterController>() : nullptr;
    if (!made) {
        VelmLogger::Error(_kModuleName, std::string_view("The template \"ToasterController\" has no ToasterController"));
        // The object was already instantiated, so it is removed here; otherwise each failed call
        // would leave another one in the scene.
        if (go) engine::Destroy(go);
        return nullptr;
    }
    engine::DontDestroyOnLoad(go);
    s_toasterController = made;
    return made;
}

void ToasterController::DestroyInstance() {
    if (ToasterController* c = s_toasterController.get()) engine::Destroy(c->gameObject());
    // Cleared here without waiting for OnDestroy, so the next Instance() call builds a new
    // controller instead of returning the one being destroyed.
    s_toasterController = nullptr;
}

void ToasterController::Awake() {
    // Turns the template's pairs into an array indexed by anchor. A later pair for the same anchor
    // wins, and an anchor without a pair stays empty, which Push handles.
    for (const AnchorContainer& pair : _anchorContainers) _anchorToContainer[Index(pair.anchor)] = pair.container;
    _anchorContainers.clear();
    _anchorNeedsLayout.fill(false);
}

void ToasterController::OnDestroy() {
    // The comparison matters when a new controller has already replaced this one: the old one's
    // destruction must not clear the new reference.
    if (s_toasterController.get() == this) s_toasterController = nullptr;
}

namespace {

Toaster* MakeToaster() {
    InterfaceSkin* skin = InterfaceSkin::Current();
    engine::assets::Template* file = skin ? skin->toasterPrefab.Get() : nullptr;
    if (!file) {
        VelmLogger::Error(ToasterController::_kModuleName, std::string_view("The interface skin has no toast template"));
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(*file);
    Toaster* toaster = go ? go->GetComponent<Toaster>() : nullptr;
    if (!toaster) {
        VelmLogger::Error(ToasterController::_kModuleName, std::string_view("The toast template has no Toaster"));
        if (go) engine::Destroy(go);
        return nullptr;
    }
    engine::DontDestroyOnLoad(go);
    return toaster;
}

}  // namespace

Toaster* ToasterController::InstantiateToaster(const std::string& title, const std::string& message,
                                               bool showCloseButton, bool adaptSizeToContent, Anchor anchor) {
    ToasterController* controller = Instance();
    if (!controller) return nullptr;
    Toaster* toaster = MakeToaster();
    if (!toaster) return nullptr;
    // Init must come before Push, because Push measures the toast to find its starting position.
    toaster->Init(title, message, showCloseButton, adaptSizeToContent);
    controller->Push(toaster, anchor);
    return toaster;
}

// Both early returns come before Init, so on a null result the custom content has not been moved
// and stays where the caller had it.
Toaster* ToasterController::InstantiateToaster(engine::ui::UIRect* customContent, bool showCloseButton,
                                               Anchor anchor) {
    ToasterController* controller = Instance();
    if (!controller) return nullptr;
    Toaster* toaster = MakeToaster();
    if (!toaster) return nullptr;
    toaster->Init(customContent, showCloseButton);
    controller->Push(toaster, anchor);
    return toaster;
}

void ToasterController::Push(Toaster* toaster, Anchor anchor) {
    const std::size_t a = Index(anchor);
    // Appending keeps each list ordered from oldest to newest, which LayOut relies on when it
    // walks the list backwards.
    _toastersAtAnchor[a].emplace_back(toaster);
    _anchorOfToaster[toaster->GetInstanceID()] = anchor;
    toaster->OnToasterRequiresDimensionUpdate.Add(this, &ToasterController::ToasterNeedsLayout);

    engine::ui::UIRect* rect = RectOf(*toaster);
    engine::ui::UIRect* container = _anchorToContainer[a].get();
    if (!container) {
        VelmLogger::Warning(_kModuleName, "No container is set up for the anchor " + std::to_string(a));
        // Without a container the toast hangs from the controller's own rect, so it is still shown
        // after the warning.
        container = engine::ui::EnsureRect(gameObject());
    }
    toaster->transform()->SetParent(container->transform(), false);
    const glm::vec2 size = toaster->ComputePreferredSize();
    const glm::vec2 start = InitialOffset(anchor, size);
    rect->SetPointAnchored(AnchorPoint(anchor), size, start);
    toaster->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
    // The target equals the start only until the next Update: the layout mark set below makes
    // LayOut replace it, and the slide begins from there. A 96 high toast at TopLeft goes from y
    // 96 towards 0.
    _targetPositionOfToaster[toaster->GetInstanceID()] = start;
    _anchorNeedsLayout[a] = true;
}

// Only marks the anchor, so several size changes within a frame cost one layout in Update. A toast
// no longer registered is ignored.
void ToasterController::ToasterNeedsLayout(Toaster* toaster) {
    const auto found = _anchorOfToaster.find(toaster->GetInstanceID());
    if (found != _anchorOfToaster.end()) _anchorNeedsLayout[Index(found->second)] = true;
}

void ToasterController::DismissToaster(Toaster* toaster) {
    if (!toaster) return;
    if (ToasterController* controller = Instance()) controller->Dismiss(toaster);
}

void ToasterController::DismissAllToasters() {
    ToasterController* controller = Instance();
    if (!controller) return;
    // AllToasters returns a separate vector, which is needed because Dismiss erases from the lists
    // it was built from.
    for (Toaster* t : controller->AllToasters()) controller->Dismiss(t);
}

void ToasterController::Dismiss(Toaster* toaster) {
    const auto found = _anchorOfToaster.find(toaster->GetInstanceID());
    // A toast already fading has no entry here, so dismissing it twice does not start a second
    // fade.
    if (found == _anchorOfToaster.end()) return;
    // Copied because the map entry behind `found` is erased below while the anchor is still
    // needed.
    const Anchor anchor = found->second;
    // Must be listed before FadeOut is called: without an opacity group the completion runs at
    // once and expects to remove this entry.
    _toastersToBeDestroyed.emplace_back(toaster);
    toaster->OnToasterRequiresDimensionUpdate.Remove(this, &ToasterController::ToasterNeedsLayout);
    std::erase_if(_toastersAtAnchor[Index(anchor)], [toaster](const engine::Ref<Toaster>& t) { return t.get() == toaster; });
    _anchorOfToaster.erase(found);
    _targetPositionOfToaster.erase(toaster->GetInstanceID());
    // The remaining toasts close the gap while this one is still fading; it keeps its position,
    // since Update moves only the listed ones.
    _anchorNeedsLayout[Index(anchor)] = true;

    // The fade spans several frames in which either object may be destroyed, so the completion
    // holds references it can test instead of raw pointers.
    engine::Ref<ToasterController> self = this;
    engine::Ref<Toaster> fading = toaster;
    toaster->FadeOut([self, fading] {
        ToasterController* controller = self.get();
        if (controller)
            std::erase_if(controller->_toastersToBeDestroyed,
                          [&](const engine::Ref<Toaster>& t) { return t.get() == fading.get() || !t; });
        if (Toaster* t = fading.get()) engine::Destroy(t->gameObject());
        // The controller goes only when nothing is shown and nothing is fading. If A finishes its
        // fade while B is still up, B's entry in _anchorOfToaster keeps the controller alive.
        if (controller && controller->_anchorOfToaster.empty() && controller->_toastersToBeDestroyed.empty())
            DestroyInstance();
    });
}

// Toasts in the stacks, grouped by anchor and oldest first within each; those already fading out
// are not included.
std::vector<Toaster*> ToasterController::AllToasters() const {
    std::vector<Toaster*> all;
    for (const auto& list : _toastersAtAnchor)
        for (const auto& t : list)
            if (Toaster* toaster = t.get()) all.push_back(toaster);
    return all;
}

glm::vec2 ToasterController::TargetPosition(const Toaster& toaster) const {
    const auto found = _targetPositionOfToaster.find(toaster.GetInstanceID());
    return found != _targetPositionOfToaster.end() ? found->second : glm::vec2(0.0f);
}

// A toast destroyed behind the controller's back (not through a dismiss's fade) is forgotten.
void ToasterController::ForgetDestroyed() {
    bool forgot = false;
    for (std::size_t a = 0; a < kAnchorCount; ++a) {
        auto& list = _toastersAtAnchor[a];
        if (std::none_of(list.begin(), list.end(), IsDead)) continue;
        std::erase_if(list, IsDead);
        _anchorNeedsLayout[a] = true;
        forgot = true;
    }
    // A fading one destroyed early never ends its fade: the controller goes when it was the last.
    const std::size_t fading = _toastersToBeDestroyed.size();
    std::erase_if(_toastersToBeDestroyed, IsDead);
    // Comparing the sizes limits this to the moment a fading toast was actually dropped, so a
    // controller that simply has no toasts yet is not destroyed.
    if (fading != _toastersToBeDestroyed.size() && _toastersToBeDestroyed.empty() && AllToasters().empty()) {
        DestroyInstance();
        return;
    }
    if (!forgot) return;
    // A destroyed toast can no longer give its instance id, so its entries can't be erased by key;
    // the maps are rebuilt from the survivors instead. A leftover anchor entry would also stop the
    // controller from ever counting as empty.
    std::unordered_map<engine::InstanceId, Anchor> anchors;
    std::unordered_map<engine::InstanceId, glm::vec2> targets;
    for (Toaster* t : AllToasters()) {
        anchors[t->GetInstanceID()] = _anchorOfToaster[t->GetInstanceID()];
        targets[t->GetInstanceID()] = _targetPositionOfToaster[t->GetInstanceID()];
    }
    _anchorOfToaster.swap(anchors);
    _targetPositionOfToaster.swap(targets);
}

void ToasterController::LayOut(Anchor anchor) {
    const std::size_t a = Index(anchor);
    _anchorNeedsLayout[a] = false;
    glm::vec2 offset(0.0f);
    auto& list = _toastersAtAnchor[a];
    // The newest toast takes the anchor point and pushes the older ones away. With two toasts of
    // height 96 at TopLeft, the newer gets target (0, 0) and the older (0, -96). Sizes apply at
    // once, while positions are only targets that Update approaches.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {  // newest first
        Toaster* toaster = it->get();
        if (!toaster) continue;
        _targetPositionOfToaster[toaster->GetInstanceID()] = offset;
        const glm::vec2 size = toaster->ComputePreferredSize();
        RectOf(*toaster)->SetSize(size);
        offset += StackStep(anchor, size);
    }
}

void ToasterController::Update() {
    // Destroyed toasts go first because dropping one marks its anchor, and the loop below then
    // closes the gap in the same frame.
    ForgetDestroyed();
    for (std::size_t a = 0; a < kAnchorCount; ++a)
        if (_anchorNeedsLayout[a]) LayOut(static_cast<Anchor>(a));
    // The share of the remaining distance covered this frame. A speed of 5 and a frame of 0.02 s
    // give 0.1, so an offset of 96 shrinks to 86.4 and then 77.76. The upper clamp keeps a long
    // frame from overshooting the target, and a negative speed acts like a positive one.
    const float t = std::clamp(std::fabs(animationSpeed) * engine::Time::deltaTime(), 0.0f, 1.0f);
    for (const auto& list : _toastersAtAnchor)
        for (const auto& ref : list) {
            Toaster* toaster = ref.get();
            if (!toaster) continue;
            engine::ui::UIRect* rect = RectOf(*toaster);
            const glm::vec2 position = AnchoredPosition(*rect), target = TargetPosition(*toaster);
            if (position != target) SetAnchoredPosition(*rect, position + t * (target - position));
        }
}

}  // namespace VelmoraNet::UserInterface
