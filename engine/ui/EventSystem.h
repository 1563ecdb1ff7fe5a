#pragma once
// UIEventSystem: turns the frame's pointer and key input into interface events, once a frame in
// the Input phase (after the input module has read the frame's input).
//
// Per pointer (each finger, each mouse button):
//   press    the selection moves to the object pressed (or is cleared); Press(down) goes to the
//            first handler from the hit object up, which keeps the pointer until release;
//            DragPrepare goes to the object that would be dragged.
//   move     past `dragThreshold` pixels from the press the gesture is a drag: DragStart, then Drag
//            with every move (the first carrying the whole way from the press), DragOver and
//            DragOut as the pointer crosses objects. A drag never clicks.
//   release  Press(up) to the pressed object; without a drag, Click (and DoubleClick for a second
//            click within `doubleClickTime`) when released over the same click handler; after a
//            drag, Drop on the object under the pointer and DragEnd to the dragged one.
// The mouse also hovers (Hover in and out) and scrolls (Scroll to the handler under it). Keys go
// to the selected object: editing keys and text first; navigation (Tab, arrows) and submit
// (Return) when it did not keep the key.
// Raycasts test the enabled colliders of every root, the highest sorting order first; a point
// the interface does not take falls through to the board: to `fallThrough` when one is set.
// A disabled event system sends nothing. A root can turn its navigation events (Tab, the arrows
// and submit) off, for a focus manager of its own; key events still reach the selection there.

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Events.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class UIRoot;

struct UIRaycastHit {
    GameObject* object = nullptr;  ///< the collider's object; valid during the current call only
    glm::vec2 localPoint{0.0f};    ///< the point in that object's local space
    UIRoot* root = nullptr;
};

class UIEventSystem {
public:
    /// The event system, made with the first interface root; null before.
    static UIEventSystem* current();
    static UIEventSystem& Ensure();

    /// Pixels a pointer moves from its press before the gesture is a drag.
    float dragThreshold = 10.0f;
    /// Seconds of real time between two clicks that make a double click.
    float doubleClickTime = 0.3f;
    /// Takes the pointer events that hit no interface object (presses, drags, clicks, scrolls go
    /// to its handlers as if it had been hit); such a pointer still counts as not over the
    /// interface and moves no selection. Empty: those events go nowhere.
    Ref<GameObject> fallThrough;

    /// While false, Process sends no event, and pointers that were down are forgotten (their
    /// release would land on a changed interface).
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    /// Whether the selection's navigation events (Tab, arrows, submit) are sent on `root`. On by default.
    bool sendNavigationEvents(const UIRoot& root) const;
    void setSendNavigationEvents(UIRoot& root, bool send);

    GameObject* selectedObject() const { return selected_.get(); }
    /// Moves the selection: Select(false) to the old object, Select(true) to the new one.
    void SetSelected(GameObject* object);
    GameObject* hoveredObject() const { return hovered_.get(); }
    /// Where the last pointer event happened (screen pixels).
    glm::vec2 lastPointerPosition() const { return lastPosition_; }

    /// The topmost interface object under a screen point (bottom-left origin), or nothing.
    std::optional<UIRaycastHit> Raycast(glm::vec2 screenPoint) const;
    /// Every interface object under the point, topmost first.
    std::vector<UIRaycastHit> RaycastAll(glm::vec2 screenPoint) const;
    /// Whether the interface takes a point (so a tap there must not reach the board).
    bool IsScreenPointOverUI(glm::vec2 screenPoint) const { return Raycast(screenPoint).has_value(); }
    /// Whether the pointer (a finger id, or -1 for the mouse) is over the interface, or a press
    /// of it began there. False for a pointer the event system does not know.
    bool IsPointerOverUI(int pointerId) const;

    /// The first object from `from` up through its parents with an active handler for `type`.
    static GameObject* FindHandler(GameObject* from, UIEventType type);
    /// Sends an event to the first handler from `from` up; handlers that pass hand it on.
    /// Gives the object whose handler kept it (returned Stop), or null.
    static GameObject* Send(GameObject* from, UIEvent& e);
    /// Sends an event to the handlers on `to` only. Gives whether any took it.
    static bool Deliver(GameObject* to, UIEvent& e);

    /// The frame's work (the Input phase calls it).
    void Process();
    /// Forgets pointers, hover and selection (no events are sent).
    void Reset();

private:
    struct Pointer {
        int id = 0;
        bool isMouse = false;
        int button = 0;
        glm::vec2 position{0.0f};
        glm::vec2 pressPosition{0.0f};
        bool overUI = false;
        bool dragStarted = false;
        bool dragging = false;
        Ref<GameObject> pressed;
        Ref<GameObject> clickTarget;
        Ref<GameObject> dragTarget;
        Ref<GameObject> dragOver;
    };

    Pointer* Find(int id);
    void Down(int id, bool isMouse, int button, glm::vec2 position);
    void Move(Pointer& p, glm::vec2 position);
    void Up(int id, glm::vec2 position);
    void UpdateHover(glm::vec2 mouse);
    void ProcessKeys();
    PointerInfo Info(const Pointer& p) const;

    std::vector<Pointer> pointers_;
    bool enabled_ = true;
    std::vector<Ref<UIRoot>> quietRoots_;  ///< roots whose navigation events are off
    Ref<GameObject> selected_;
    Ref<GameObject> hovered_;  ///< the hover handler under the mouse
    glm::vec2 lastPosition_{0.0f};
    Ref<GameObject> lastClick_;
    double lastClickTime_ = -1e9;
};

}  // namespace engine::ui
