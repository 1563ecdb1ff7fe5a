/*
 * Holds the interface's one current focus and moves it among the focusables that the enabled
 * layers leave reachable. Update rebuilds the reachable list, replaces a focus that dropped out of
 * it, adopts a selection made by the player, lets the input source act, and then writes the focus
 * back to the event system. MoveFocus tries the explicit chain before searching by position.
 * Validating, cancelling and editing work on the current focusable, and a request count turns the
 * event system off and on.
 */
#include "services/interface/UserInterface/UINavigation/UINavigationManager.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIRoot.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/CoreApplicationPlugins.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/foundation/Utils/TransformExtension.h"
#include "services/interface/UserInterface/UINavigation/Focusable.h"
#include "services/interface/UserInterface/UINavigation/FocusableLayer.h"

namespace VelmoraNet::UserInterface {

using Foundation::VelmLogger;

namespace {

// In viewport units, a thousandth of the screen. Controls this close to level are on neither side
// of each other, and SortKey relies on the band to never divide by zero.
constexpr float kDeadBand = 0.001f;

bool OnSide(UINavigationManager::Direction d, glm::vec2 delta) {
    using D = UINavigationManager::Direction;
    // Next and Previous have a position too when no chain leads on: Next looks below like Down,
    // and Previous shares the default case with Up.
    switch (d) {
        case D::Left: return delta.x < -kDeadBand;
        case D::Right: return delta.x > kDeadBand;
        case D::Down:
        case D::Next: return delta.y < -kDeadBand;
        default: return delta.y > kDeadBand;
    }
}

/// The squared distance, weighed up by how far the candidate lies off the direction's axis.
float SortKey(UINavigationManager::Direction d, glm::vec2 delta, float squaredDistance, float weight) {
    const bool horizontal = d == UINavigationManager::Direction::Left || d == UINavigationManager::Direction::Right;
    const float on = horizontal ? delta.x : delta.y, off = horizontal ? delta.y : delta.x;
    // With a weight of 2 and direction Right, an offset of (0.2, 0.1) has the factor 2 * 0.1 / 0.2
    // = 1 and keeps its 0.05. An offset of (0.1, 0.2) is just as far away, but its factor 4 raises
    // the key to 0.2, so the first wins.
    return squaredDistance * std::max(1.0f, std::fabs(weight * off / on));
}

std::string Name(const engine::Object* o) { return o ? o->name() : std::string("null"); }

}  // namespace

void UINavigationManager::RegisterWithRoot() {
    using Foundation::CompanionSlot;
    using Foundation::CoreApplicationPlugins;
    using Foundation::WhenMissing;
    CoreApplicationPlugins::RegisterCompanion<UINavigationManager>(CompanionSlot::UINavigationManager,
                                                                   "UINavigationManager", WhenMissing::Add);
    CoreApplicationPlugins::RegisterCompanion<FocusableLayer>(CompanionSlot::FocusableLayer, "FocusableLayer",
                                                              WhenMissing::Add);
}

UINavigationManager* UINavigationManager::Find() {
    // Callers must expect null, both while quitting and before the services root exists.
    if (Foundation::CoreApplication::IsQuitting()) return nullptr;
    Foundation::CoreApplication* root = Foundation::CoreApplication::Instance();
    return root ? root->Companion<UINavigationManager>() : nullptr;
}

// ---------------------------------------------------------------- set-up

void UINavigationManager::Awake() {
    // With a controller connected, Update gives focus back whenever there is none, since a pad has
    // no pointer to pick a control with.
    forceToGiveFocus = [] { return engine::Input::connectedControllerCount() > 0; };
    highlightFocusable = [this](Focusable* f) {
        if (!f) return;
        // The previous bounce ends first, so that two of them never scale controls at the same
        // time.
        StopCoroutine(_bounce);
        _bounce = StartCoroutine(Utils::Extensions::TransformExtension::Bounce(f->transform(), 1.1f, 0.3f));
    };
}

void UINavigationManager::Start() {
    // A missing input source is only reported; Update skips it and the rest of the navigation goes
    // on.
    if (!_navigationInput) VelmLogger::Error(_kModuleName, std::string_view(kMissingInput));
}

void UINavigationManager::RegisterFocusableLayer(FocusableLayer* layer) {
    if (!layer) return;
    VelmLogger::Trace(_kModuleName, [layer] { return "RegisterFocusableLayer " + layer->gameObject()->name(); });
    std::erase_if(_focusableLayers, [](const engine::Ref<FocusableLayer>& l) { return !l; });
    // New layers go to the end, which is the top of the stack. A layer already listed keeps its
    // place.
    if (std::find(_focusableLayers.begin(), _focusableLayers.end(), layer) == _focusableLayers.end())
        _focusableLayers.emplace_back(layer);
}

void UINavigationManager::UnRegisterFocusableLayer(FocusableLayer* layer) {
    if (!layer) return;
    VelmLogger::Trace(_kModuleName, [layer] { return "UnRegisterFocusableLayer " + layer->gameObject()->name(); });
    std::erase_if(_focusableLayers,
                  [layer](const engine::Ref<FocusableLayer>& l) { return !l || l.get() == layer; });
}

FocusableLayer* UINavigationManager::RootFocusableLayer() {
    // The earliest registered layer still alive becomes the root and is remembered. It stays the
    // root when it is unregistered, and another is chosen only once the reference is empty.
    if (!_rootFocusableLayer) {
        for (const auto& layer : _focusableLayers)
            if (layer) {
                _rootFocusableLayer = layer;
                break;
            }
    }
    if (!_rootFocusableLayer) VelmLogger::Error(_kModuleName, std::string_view("Missing RootFocusableLayer"));
    return _rootFocusableLayer.get();
}

// ---------------------------------------------------------------- frame

void UINavigationManager::Update() {
    engine::ui::UIEventSystem* events = engine::ui::UIEventSystem::current();
    // This is also how ignoring interaction events stops navigation: the disabled event system
    // ends the frame's work here.
    if (!events || !events->enabled()) return;
    SwitchEventSystemNavigation(*events);
    // Must precede the check below and the input, because both work on the reachable list.
    RebuildReachable();

    if (Focusable* current = _currentFocusable.get();
        current && std::find(_focusables.begin(), _focusables.end(), current) == _focusables.end()) {
        // The focus is out of reach, for instance because its control was disabled or a modal
        // layer opened above it. Dropping it first makes MoveFocus choose a starting control
        // instead of stepping on from the old one.
        LoseFocus();
        MoveFocus(Direction::Next);
    }

    // The player moved the selection: to a focusable, which takes the focus, or to another
    // control (a game screen's), which the manager leaves alone.
    engine::GameObject* selected = events->selectedObject();
    // _lastSelected holds what the manager selected itself, so a difference means that someone
    // else moved the selection.
    if (selected && selected != _lastSelected.get()) {
        Focusable* chosen = selected->GetComponent<Focusable>();
        if (chosen && chosen != _currentFocusable.get()) {
            SetCurrent(chosen);
            if (chosen->IsInputField()) StartEditing();
        } else if (!chosen && _currentFocusable) {
            // LoseFocus is not needed here: the selection already belongs to the other control and
            // has to stay there.
            _currentFocusable.reset();
            _isEditingInputField = false;
            _lastSelected = selected;
        }
    }

    if (_navigationInput) _navigationInput->ProcessInput(*this);
    if (!_currentFocusable && forceToGiveFocus && forceToGiveFocus()) MoveFocus(Direction::Next);

    if (Focusable* current = _currentFocusable.get()) {
        // Written after the input, so the event system gets the focus the frame ended with.
        // Recording it keeps the next Update from taking it for the player's choice.
        events->SetSelected(current->gameObject());
        _lastSelected = current->gameObject();
    } else {
        ClearOwnSelection();
    }

    Focusable* current = _currentFocusable.get();
    if (!current || !current->IsInputField()) {
        StopEditing();
    } else if (!_isEditingInputField) {
        // A field can be selected merely because it has the focus. It is deactivated until
        // StartEditing has set the flag, so that arrows and submit still navigate.
        if (engine::ui::UIInput* field = current->InputField(); field->isSelected()) field->DeactivateInputField();
    }
}

// Turns off the event system's own navigation on roots that hold focusables, so that one key press
// does not move the selection twice. Roots that were quiet but hold none any more get it back,
// which is why the old list is compared before the new one replaces it.
void UINavigationManager::SwitchEventSystemNavigation(engine::ui::UIEventSystem& events) {
    std::vector<engine::Ref<engine::ui::UIRoot>> holding;
    for (const auto& layer : _focusableLayers) {
        if (!layer) continue;
        for (const auto& f : layer->Focusables())
            if (engine::ui::UIRoot* root = f ? f->Canvas() : nullptr)
                if (std::find(holding.begin(), holding.end(), root) == holding.end()) holding.emplace_back(root);
    }
    for (const auto& root : _quietRoots)
        if (root && std::find(holding.begin(), holding.end(), root.get()) == holding.end())
            events.setSendNavigationEvents(*root, true);
    for (const auto& root : holding) events.setSendNavigationEvents(*root, false);
    _quietRoots = std::move(holding);
}

// Walks from the top layer down and stops after the first modal one. With A, a modal B and a
// non-modal C enabled in that order, the list holds C's focusables, then B's, and none of A's.
void UINavigationManager::RebuildReachable() {
    _focusables.clear();
    for (auto it = _focusableLayers.rbegin(); it != _focusableLayers.rend(); ++it) {
        const FocusableLayer* layer = it->get();
        if (!layer) continue;
        for (const auto& f : layer->Focusables())
            if (f) _focusables.push_back(f);
        if (layer->modal) break;
    }
}

void UINavigationManager::ClearOwnSelection() {
    engine::ui::UIEventSystem* events = engine::ui::UIEventSystem::current();
    engine::GameObject* selected = events ? events->selectedObject() : nullptr;
    // Only a focusable is deselected; a selected control without one is not the manager's to
    // clear.
    if (selected && selected->GetComponent<Focusable>()) events->SetSelected(nullptr);
    _lastSelected.reset();
}

// Unlike SetCurrent it leaves _lastSelected alone; an Update that keeps this focus selects the
// object and records it.
void UINavigationManager::_UpdateFocus(Focusable* focusable) { _currentFocusable = focusable; }

void UINavigationManager::SetCurrent(Focusable* focusable) {
    _currentFocusable = focusable;
    if (focusable) _lastSelected = focusable->gameObject();
}

// ---------------------------------------------------------------- moving

Focusable* UINavigationManager::FollowChain(Focusable* from, Direction direction) const {
    // Chains serve only Next and Previous. Null tells MoveFocus to search by position instead.
    if (direction != Direction::Next && direction != Direction::Previous) return nullptr;
    auto step = [direction](Focusable* f) {
        return direction == Direction::Next ? f->next.get() : f->previous.get();
    };
    std::set<const Focusable*> visited{from};  // a chain that loops elsewhere ends there
    for (Focusable* f = step(from); f; f = step(f)) {
        // A full circle without another navigable control returns the start and not null, so
        // MoveFocus stays put rather than searching by position. With A to B to A and B disabled,
        // the result is A.
        if (f == from) return from;
        // This catches a loop that misses the start, such as A to B to C to B with B and C not
        // navigable, which would otherwise never end.
        if (!visited.insert(f).second) return nullptr;
        if (f->IsNavigable()) return f;
    }
    return nullptr;
}

Focusable* UINavigationManager::FindClosestFocusable(Focusable* origin, Direction direction) const {
    // Viewport positions put controls of different roots on one 0..1 scale, so they can be
    // compared.
    const glm::vec2 at = origin->ViewportPosition();
    std::vector<FocusablePosition> candidates;
    for (const auto& ref : _focusables) {
        Focusable* f = ref.get();
        if (!f || f == origin || !f->IsNavigable()) continue;
        const glm::vec2 delta = f->ViewportPosition() - at;
        if (!OnSide(direction, delta)) continue;
        candidates.push_back({f, delta, delta.x * delta.x + delta.y * delta.y});
    }
    // The stable sort settles equal keys by reachable order, which favours the upper layer.
    std::stable_sort(candidates.begin(), candidates.end(), [&](const FocusablePosition& a, const FocusablePosition& b) {
        return SortKey(direction, a.deltaPosition, a.squaredDistance, directionalWeight) <
               SortKey(direction, b.deltaPosition, b.squaredDistance, directionalWeight);
    });
    return candidates.empty() ? nullptr : candidates.front().focusable;
}

void UINavigationManager::MoveFocus(Direction direction) {
    if (_focusables.empty()) return;
    Focusable* current = _currentFocusable.get();
    Focusable* result = nullptr;
    if (!current) {
        // Without a current focus the direction does not matter: the first flagged focusable wins,
        // upper layers first, or else the front of the list.
        for (const auto& f : _focusables)
            if (f && f->firstFocusable) {
                result = f.get();
                break;
            }
        if (!result) result = _focusables.front().get();
    } else {
        result = FollowChain(current, direction);
        // While a field is being edited only the chain can move the focus, so the arrow keys stay
        // free for the text.
        if (!result && !_isEditingInputField) result = FindClosestFocusable(current, direction);
        if (!result) result = current;
    }
    // An unchanged result means there was nowhere to go; the highlight then shows the player where
    // the focus is.
    if (result != current) {
        SetCurrent(result);
    } else if (highlightFocusable) {
        highlightFocusable(current);
    }
}

void UINavigationManager::LoseFocus() {
    VelmLogger::Trace(_kModuleName, std::string_view("LoseFocus"));
    _currentFocusable.reset();
    _isEditingInputField = false;
    // Also forgets _lastSelected, so selecting the same control again counts as a new choice.
    ClearOwnSelection();
}

// ---------------------------------------------------------------- validating, cancelling, editing

void UINavigationManager::ValidateFocusable() {
    Focusable* current = _currentFocusable.get();
    if (!current) {
        // With nothing focused, submit goes to the first reachable input field.
        FindFocusableInputFieldAndEnterEditMode();
        return;
    }
    if (current->IsInputField()) {
        // Submit toggles editing: the first press opens the field and the next one closes it, with
        // the focus staying on it.
        if (_isEditingInputField) StopEditing();
        else StartEditing();
        return;
    }
    engine::ui::SubmitEvent submit;
    engine::ui::UIEventSystem::Deliver(current->gameObject(), submit);
}

void UINavigationManager::CancelCurrentContext() {
    // Each cancel undoes one level. From a field being edited, the first call ends editing, the
    // second drops the focus, and only the third reaches the back actions.
    if (_currentFocusable) {
        if (_isEditingInputField) StopEditing();
        else LoseFocus();
        return;
    }
    for (auto it = _focusableLayers.rbegin(); it != _focusableLayers.rend(); ++it) {
        FocusableLayer* layer = it->get();
        if (!layer) continue;
        if (layer->OnBackAction.HasValid()) {
            layer->OnBackAction.Invoke();
            // At most one layer answers. Leaving at once also matters because the action may
            // disable its layer, which changes the list being walked.
            break;
        }
        // A modal layer without an action still shields the layers below it.
        if (layer->modal) break;
    }
    // The manager's own action runs in addition, even after a layer has answered.
    if (OnBackAction.HasListeners()) OnBackAction.Invoke();
}

void UINavigationManager::FindFocusableInputFieldAndEnterEditMode() {
    Focusable* current = _currentFocusable.get();
    // A focused input field is preferred; only without one is the first in reachable order taken.
    if (!current || !current->IsInputField()) {
        for (const auto& f : _focusables)
            if (f && f->IsInputField()) {
                SetCurrent(f.get());
                StartEditing();
                return;
            }
        return;
    }
    if (!_isEditingInputField) StartEditing();
}

void UINavigationManager::HandleInputString(const std::string&) {
    const Focusable* current = _currentFocusable.get();
    // The text serves only as a signal to begin editing; its content is not read here.
    if (current && current->IsInputField() && !_isEditingInputField) StartEditing();
}

void UINavigationManager::StartEditing() {
    _isEditingInputField = true;
    const Focusable* current = _currentFocusable.get();
    // A field already selected is not activated a second time, so a click that has opened it is
    // left undisturbed.
    if (engine::ui::UIInput* field = current ? current->InputField() : nullptr; field && !field->isSelected())
        field->ActivateInputField();
}

// Harmless to repeat: Update calls it in each frame that has no input field in focus, and then
// only the flag is cleared.
void UINavigationManager::StopEditing() {
    _isEditingInputField = false;
    const Focusable* current = _currentFocusable.get();
    if (engine::ui::UIInput* field = current ? current->InputField() : nullptr; field && field->isSelected())
        field->DeactivateInputField();
}

// ---------------------------------------------------------------- ignoring interaction events

void UINavigationManager::BeginIgnoringInteractionEvents(const std::string& requester) {
    // Requests nest: after two Begins and one End the count is 1 and the interface stays switched
    // off.
    ++_ignoringInteractionEventsRequestCount;
    VelmLogger::Trace(_kModuleName, std::string_view("Request to IGNORE interaction events"),
                      {{"requester", requester}, {"request count", _ignoringInteractionEventsRequestCount}});
    ApplyIgnoringInteractionEvents();
}

void UINavigationManager::EndIgnoringInteractionEvents(const std::string& requester) {
    if (_ignoringInteractionEventsRequestCount == 0) {
        // Going below zero would switch the interface's input off until some later Begin.
        VelmLogger::Error(_kModuleName, std::string_view("Request to ALLOW interaction events without a matching request to IGNORE them"),
                          {{"requester", requester}});
        return;
    }
    --_ignoringInteractionEventsRequestCount;
    VelmLogger::Trace(_kModuleName, std::string_view("Request to ALLOW interaction events"),
                      {{"requester", requester}, {"request count", _ignoringInteractionEventsRequestCount}});
    ApplyIgnoringInteractionEvents();
}

void UINavigationManager::ApplyIgnoringInteractionEvents() {
    engine::ui::UIEventSystem* events = engine::ui::UIEventSystem::current();
    const int count = events ? 1 : 0;  // one event system serves every loaded scene
    // The state is derived from the count each time, so only the End that brings it to 0 turns the
    // event system on again.
    const bool allow = _ignoringInteractionEventsRequestCount == 0;
    if (events) events->setEnabled(allow);
    if (allow) {
        VelmLogger::Debug(_kModuleName, "Allow Interaction Events (" + std::to_string(count) + " eventSystems)");
    } else {
        VelmLogger::Debug(_kModuleName, "Ignore Interaction Events, request count:" +
                                            std::to_string(_ignoringInteractionEventsRequestCount) + " (" +
                                            std::to_string(count) + " eventSystems)");
    }
}

// ---------------------------------------------------------------- diagnostics

std::string UINavigationManager::PrettyPrint() const {
    std::string out = "UINavigationManager  " + std::to_string(_focusableLayers.size()) +
                      " layers  _currentFocusable:" + Name(_currentFocusable.get());
    // Printed from the bottom layer up, the reverse of the order in which navigation visits them.
    for (const auto& ref : _focusableLayers) {
        const FocusableLayer* layer = ref.get();
        if (!layer) continue;
        out += "\n- " + layer->gameObject()->name();
        if (layer == _rootFocusableLayer.get()) out += "  (root)";
        if (layer->modal) out += "  modal";
        if (layer->OnBackAction.HasValid()) out += "  OnBackAction";
        for (const auto& f : layer->Focusables()) {
            if (!f) continue;
            out += "\n    '-- ";
            // The mark shows what was reachable at the last rebuild, so a layer enabled since then
            // appears without it.
            if (std::find(_focusables.begin(), _focusables.end(), f.get()) != _focusables.end()) out += "# ";
            out += f->gameObject()->name();
            if (f->firstFocusable) out += "  firstFocusable";
            if (f.get() == _currentFocusable.get()) out += "  <==";
        }
    }
    return out;
}

}  // namespace VelmoraNet::UserInterface
