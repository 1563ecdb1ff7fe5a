/*
 * Polls touches, mouse and keyboard once per frame through Process and turns them into events sent
 * to handler components. Down adds a record to pointers_, Move advances it and Up removes it, so
 * the targets found at the press decide where later moves and the release go. Targets are found by
 * a raycast over the roots, then a climb through the parents. Handlers run in the middle of these
 * steps and may reset or disable the system, so pointer records are looked up again by id after
 * sending, or copied beforehand.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/detail/DrawList.h"

namespace engine::ui {
namespace {

// Holds null until Ensure fills it, which is why current() can return null.
std::unique_ptr<UIEventSystem>& Instance() {
    static std::unique_ptr<UIEventSystem> instance;
    return instance;
}

// Pairs the raw handler pointer with a Ref to its component. Callers test the Ref just before each
// dispatch, because an earlier handler in the same list may have destroyed this one.
struct HandlerRef {
    Ref<Component> component;
    UIEventHandler* handler;
};

/// The active handlers of `type` on one object, collected first: a handler may change the
/// object's components while it runs.
std::vector<HandlerRef> HandlersOn(GameObject* go, UIEventType type) {
    std::vector<HandlerRef> out;
    if (!go || !go->activeInHierarchy()) return out;
    for (const auto& c : go->components()) {
        auto* h = dynamic_cast<UIEventHandler*>(c.get());
        if (!h) continue;
        // Components that are not Behaviours fail this cast and are taken without an enabled test.
        if (const auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        if (h->Handles(type)) out.push_back({c.get(), h});
    }
    return out;
}

/// Roots in raycast order: the highest sorting order first, later roots first among equals.
std::vector<UIRoot*> RootsTopFirst() {
    // The list is reversed before a stable sort, so equal orders keep later roots first. Roots
    // A(0), B(5), C(0) reverse to C, B, A and sort to B, C, A.
    std::vector<UIRoot*> roots(UIRoot::list().rbegin(), UIRoot::list().rend());
    std::stable_sort(roots.begin(), roots.end(),
                     [](const UIRoot* a, const UIRoot* b) { return a->sortingOrder() > b->sortingOrder(); });
    return roots;
}

// Array order is also handling order when several of these keys go down in one frame.
constexpr KeyCode kEditingKeys[] = {KeyCode::Backspace, KeyCode::Delete,    KeyCode::LeftArrow, KeyCode::RightArrow,
                                    KeyCode::UpArrow,   KeyCode::DownArrow, KeyCode::Home,      KeyCode::End,
                                    KeyCode::Return,    KeyCode::KeypadEnter, KeyCode::Escape,  KeyCode::Tab,
                                    KeyCode::A,         KeyCode::C,         KeyCode::V,         KeyCode::X};

}  // namespace

UIEventSystem* UIEventSystem::current() { return Instance().get(); }

UIEventSystem& UIEventSystem::Ensure() {
    if (!Instance()) Instance() = std::make_unique<UIEventSystem>();
    return *Instance();
}

GameObject* UIEventSystem::FindHandler(GameObject* from, UIEventType type) {
    for (GameObject* go = from; go; go = go->parentObject())
        if (!HandlersOn(go, type).empty()) return go;
    return nullptr;
}

// Every handler on an object gets the event even if an earlier one returned Stop; Stop only ends
// the climb to the parents. An inactive object yields no handlers, but the climb continues past
// it.
GameObject* UIEventSystem::Send(GameObject* from, UIEvent& e) {
    for (GameObject* go = from; go; go = go->parentObject()) {
        const auto handlers = HandlersOn(go, e.type);
        bool stop = false;
        for (const HandlerRef& h : handlers)
            if (h.component && h.handler->Dispatch(e) == EventFilter::Stop) stop = true;
        if (stop) return go;
    }
    return nullptr;
}

// Ignores the filter results and never climbs. The result says whether active handlers were found,
// not whether one returned Stop.
bool UIEventSystem::Deliver(GameObject* to, UIEvent& e) {
    const auto handlers = HandlersOn(to, e.type);
    for (const HandlerRef& h : handlers)
        if (h.component) h.handler->Dispatch(e);
    return !handlers.empty();
}

std::vector<UIRaycastHit> UIEventSystem::RaycastAll(glm::vec2 screenPoint) const {
    std::vector<UIRaycastHit> out;
    const glm::vec3 world = UIRoot::ScreenToWorld(screenPoint);
    for (UIRoot* root : RootsTopFirst())
        for (const auto& h : root->drawList().RaycastAll(world)) out.push_back({h.object, h.localPoint, root});
    return out;
}

// Stops at the first root with a hit, so a hit in a higher root hides everything in the roots
// below it.
std::optional<UIRaycastHit> UIEventSystem::Raycast(glm::vec2 screenPoint) const {
    const glm::vec3 world = UIRoot::ScreenToWorld(screenPoint);
    for (UIRoot* root : RootsTopFirst())
        if (auto h = root->drawList().Raycast(world)) return UIRaycastHit{h->object, h->localPoint, root};
    return std::nullopt;
}

// overUI is fixed at the press, so a drag that began on the interface still counts after leaving
// it. With no record, a negative id falls back to the mouse position, while an unknown finger
// gives false.
bool UIEventSystem::IsPointerOverUI(int pointerId) const {
    for (const Pointer& p : pointers_)
        if (p.id == pointerId) return p.overUI || IsScreenPointOverUI(p.position);
    if (pointerId < 0) return IsScreenPointOverUI(glm::vec2(Input::mousePosition()));
    return false;
}

// Selection and hover survive disabling. A button or finger still held when the system is enabled
// again is ignored until its next press, since Move and Up need a record. Clearing the last click
// keeps clicks on either side of the pause from pairing.
void UIEventSystem::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled_) {
        pointers_.clear();
        lastClick_.reset();
    }
}

bool UIEventSystem::sendNavigationEvents(const UIRoot& root) const {
    for (const Ref<UIRoot>& r : quietRoots_)
        if (r.get() == &root) return false;
    return true;
}

void UIEventSystem::setSendNavigationEvents(UIRoot& root, bool send) {
    // Removing the root first prevents duplicates, and emptied Refs are dropped on the same pass.
    std::erase_if(quietRoots_, [&root](const Ref<UIRoot>& r) { return !r || r.get() == &root; });
    if (!send) quietRoots_.emplace_back(&root);
}

void UIEventSystem::SetSelected(GameObject* object) {
    GameObject* old = selected_.get();
    if (old == object) return;
    // Stored before any event goes out, so handlers already see the new selection.
    selected_ = object;
    if (old) {
        SelectEvent e(false);
        Deliver(old, e);
    }
    // The deselect handler may itself have changed the selection. Then the nested call wins, and
    // this object is not told it was selected.
    if (object && selected_.get() == object) {
        SelectEvent e(true);
        Deliver(object, e);
    }
}

// The result points into pointers_, so it must not be kept across a Send or any other change to
// that vector.
UIEventSystem::Pointer* UIEventSystem::Find(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

PointerInfo UIEventSystem::Info(const Pointer& p) const {
    return {p.id, p.position, p.pressPosition, p.isMouse, p.button};
}

// Records the pointer and its targets, then sends the press. The targets are settled here once, so
// a press handler that rearranges objects does not redirect the gesture.
void UIEventSystem::Down(int id, bool isMouse, int button, glm::vec2 position) {
    if (Find(id)) Up(id, position);  // a lost release: end the old gesture first
    Pointer p;
    p.id = id;
    p.isMouse = isMouse;
    p.button = button;
    p.position = p.pressPosition = position;
    lastPosition_ = position;
    const auto hit = Raycast(position);
    GameObject* from = hit ? hit->object : fallThrough.get();
    p.overUI = hit.has_value();
    SetSelected(hit ? hit->object : nullptr);
    p.pressed = FindHandler(from, UIEventType::Press);
    p.clickTarget = FindHandler(from, UIEventType::Click);
    // A DragStart handler anywhere up the chain is preferred over a nearer one that takes only
    // Drag. If a child handles Drag and its parent handles DragStart, the parent becomes the
    // target.
    GameObject* drag = FindHandler(from, UIEventType::DragStart);
    p.dragTarget = drag ? drag : FindHandler(from, UIEventType::Drag);
    // Stored before sending, so handlers can already query this pointer. The local copy stays
    // usable if they clear the vector.
    pointers_.push_back(p);
    const PointerInfo info = Info(p);
    if (GameObject* pressed = p.pressed.get()) {
        PressEvent e(true);
        e.pointer = info;
        Send(pressed, e);
    }
    if (GameObject* target = p.dragTarget.get()) {
        DragPrepareEvent e;
        e.pointer = info;
        Send(target, e);
    }
}

// After the first Send, `p` may no longer refer to a live record, so the code continues through
// Find(id).
void UIEventSystem::Move(Pointer& p, glm::vec2 position) {
    const glm::vec2 delta = position - p.position;
    p.position = position;
    lastPosition_ = position;
    const int id = p.id;
    // The test is strict: with a threshold of 10, exactly 10 pixels is not yet a drag. dragStarted
    // is set even without a drag target, which is enough to rule out a click.
    if (!p.dragStarted && glm::length(position - p.pressPosition) > dragThreshold) {
        p.dragStarted = true;
        if (GameObject* target = p.dragTarget.get()) {
            DragStartEvent start;
            start.pointer = Info(p);
            Send(target, start);
            Pointer* again = Find(id);  // handlers may have reset the event system
            if (!again) return;
            again->dragging = true;
            // Press at x=100, a move to 106, then to 112: the last step is 6, but this first drag
            // carries 12, so the dragged object catches up with the pointer.
            DragEvent drag(position - again->pressPosition);
            drag.pointer = Info(*again);
            Send(target, drag);
        }
    } else if (p.dragging && delta != glm::vec2(0.0f)) {
        if (GameObject* target = p.dragTarget.get()) {
            DragEvent drag(delta);
            drag.pointer = Info(p);
            Send(target, drag);
        }
    }
    Pointer* q = Find(id);
    if (!q || !q->dragStarted) return;
    const auto hit = Raycast(position);
    GameObject* over = FindHandler(hit ? hit->object : nullptr, UIEventType::DragOver);
    // Compares handlers, not hit objects, so crossing between children of one handler sends
    // nothing.
    if (over == q->dragOver.get()) return;
    GameObject* dragged = q->dragTarget ? q->dragTarget.get() : q->pressed.get();
    if (GameObject* old = q->dragOver.get()) {
        DragOutEvent out(dragged);
        out.pointer = Info(*q);
        Send(old, out);
    }
    // The DragOut handler may have cleared the pointers.
    q = Find(id);
    if (!q) return;
    q->dragOver = over;
    if (over) {
        DragOverEvent in(dragged);
        in.pointer = Info(*q);
        Send(over, in);
    }
}

// Ends a gesture: a last move, Press(up), then either a click or the drop and drag end. Does
// nothing for an id that has no record.
void UIEventSystem::Up(int id, glm::vec2 position) {
    Pointer* found = Find(id);
    if (!found) return;
    // Runs the drag test on the final position. A press at (100,100) released at (120,100) with no
    // move between becomes a drag here, not a click.
    if (found->position != position) Move(*found, position);
    found = Find(id);
    if (!found) return;
    const Pointer p = *found;
    // The copy above is needed because this erases the record. Erasing before sending means
    // handlers no longer find this pointer.
    std::erase_if(pointers_, [id](const Pointer& q) { return q.id == id; });
    const PointerInfo info = Info(p);
    lastPosition_ = position;

    if (GameObject* pressed = p.pressed.get()) {
        PressEvent e(false);
        e.pointer = info;
        Send(pressed, e);
    }
    // Cast after Press(up), so it sees whatever the press handlers changed.
    const auto hit = Raycast(position);
    GameObject* under = hit ? hit->object : fallThrough.get();
    if (!p.dragStarted) {
        GameObject* click = FindHandler(under, UIEventType::Click);
        // Both sides are click handlers, so pressing a button's label and releasing on its icon
        // still clicks.
        if (click && click == p.clickTarget.get()) {
            ClickEvent e;
            e.pointer = info;
            Send(click, e);
            const double now = Time::realtimeSinceStartup();
            // With 0.3 s, clicks at 1.0 and 1.2 make a double click. The record is then emptied,
            // so a third at 1.4 starts a new pair instead of a second double click.
            if (lastClick_.get() == click && now - lastClickTime_ < doubleClickTime) {
                DoubleClickEvent d;
                d.pointer = info;
                Send(click, d);
                lastClick_.reset();
            } else {
                lastClick_ = click;
                lastClickTime_ = now;
            }
        }
        return;
    }
    if (GameObject* over = p.dragOver.get()) {
        DragOutEvent out(p.dragTarget.get());
        out.pointer = info;
        Send(over, out);
    }
    // Past the threshold but with nothing being dragged, there is no drop or drag end to send.
    if (!p.dragging) return;
    if (GameObject* drop = FindHandler(under, UIEventType::Drop)) {
        DropEvent e(p.dragTarget.get());
        e.pointer = info;
        Send(drop, e);
    }
    if (GameObject* target = p.dragTarget.get()) {
        DragEndEvent e;
        e.pointer = info;
        Send(target, e);
    }
}

// The old handler gets its leave event before hovered_ changes; the new one gets its enter event
// after.
void UIEventSystem::UpdateHover(glm::vec2 mouse) {
    const auto hit = Raycast(mouse);
    GameObject* handler = FindHandler(hit ? hit->object : nullptr, UIEventType::Hover);
    if (handler == hovered_.get()) return;
    if (GameObject* old = hovered_.get()) {
        HoverEvent e(false);
        e.pointer.position = mouse;
        e.pointer.isMouse = true;
        Send(old, e);
    }
    hovered_ = handler;
    if (handler) {
        HoverEvent e(true);
        e.pointer.position = mouse;
        e.pointer.isMouse = true;
        Send(handler, e);
    }
}

void UIEventSystem::ProcessKeys() {
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    const bool control = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    std::string text;
    // The unsigned type matters: UTF-8 bytes from 0x80 up must compare above 0x20 to be kept,
    // while control codes and 0x7f are dropped.
    for (unsigned char c : Input::inputString())
        if (c >= 0x20 && c != 0x7f) text += static_cast<char>(c);
    if (GameObject* sel = selected_.get(); sel && !text.empty()) {
        TextInputEvent e(std::move(text));
        Send(sel, e);
    }
    for (KeyCode key : kEditingKeys) {
        if (!Input::GetKeyDown(key)) continue;
        // Read again for every key, because handling the previous key may have moved or cleared
        // the selection.
        GameObject* sel = selected_.get();
        if (!sel) return;
        KeyPressEvent e(key, shift, control);
        if (Send(sel, e)) continue;  // the selected object kept the key
        // A selected object with no root above it still gets navigation events.
        if (const UIRoot* root = sel->GetComponentInParent<UIRoot>(); root && !sendNavigationEvents(*root)) continue;
        switch (key) {
            case KeyCode::Tab: {
                NavigateEvent n(shift ? NavigateDirection::Previous : NavigateDirection::Next);
                Send(sel, n);
                break;
            }
            case KeyCode::UpArrow:
            case KeyCode::DownArrow:
            case KeyCode::LeftArrow:
            case KeyCode::RightArrow: {
                const NavigateDirection d = key == KeyCode::UpArrow     ? NavigateDirection::Up
                                            : key == KeyCode::DownArrow ? NavigateDirection::Down
                                            : key == KeyCode::LeftArrow ? NavigateDirection::Left
                                                                        : NavigateDirection::Right;
                NavigateEvent n(d);
                Send(sel, n);
                break;
            }
            case KeyCode::Return:
            case KeyCode::KeypadEnter: {
                SubmitEvent s;
                Send(sel, s);
                break;
            }
            // The remaining editing keys have no fallback once the selection passes on them.
            default: break;
        }
    }
}

// Pointers run before keys, so a press that moves the selection also decides who receives text
// typed in the same frame.
void UIEventSystem::Process() {
    if (!enabled_) return;
    for (const Touch& t : Input::touches()) {
        switch (t.phase) {
            case TouchPhase::Began: Down(t.fingerId, false, 0, t.position); break;
            case TouchPhase::Moved:
            // A resting finger has zero delta and sends no Drag, but Move still notices objects
            // changing underneath it.
            case TouchPhase::Stationary:
                if (Pointer* p = Find(t.fingerId)) Move(*p, t.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: Up(t.fingerId, t.position); break;
        }
    }
    const glm::vec2 mouse = glm::vec2(Input::mousePosition());
    for (int button = 0; button < 3; ++button) {
        // Buttons 0, 1 and 2 become ids -1, -2 and -3, clear of finger ids, which start at 0.
        const int id = -1 - button;
        if (Input::GetMouseButtonDown(button)) Down(id, true, button, mouse);
        else if (Pointer* p = Find(id); p && Input::GetMouseButton(button)) Move(*p, mouse);
        // Not an else branch, so a press and release within one frame still complete a click.
        if (Input::GetMouseButtonUp(button)) Up(id, mouse);
    }
    UpdateHover(mouse);
    if (const glm::vec2 wheel = Input::mouseScrollDelta(); wheel != glm::vec2(0.0f)) {
        const auto hit = Raycast(mouse);
        if (GameObject* target = FindHandler(hit ? hit->object : fallThrough.get(), UIEventType::Scroll)) {
            ScrollEvent e(wheel);
            e.pointer.position = mouse;
            e.pointer.isMouse = true;
            Send(target, e);
        }
    }
    ProcessKeys();
}

// Also enables the system and restores navigation on every root. The threshold, the double click
// time, fallThrough and the last position keep their values.
void UIEventSystem::Reset() {
    enabled_ = true;
    quietRoots_.clear();
    pointers_.clear();
    selected_.reset();
    hovered_.reset();
    lastClick_.reset();
    lastClickTime_ = -1e9;
}

}  // namespace engine::ui
