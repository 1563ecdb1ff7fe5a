#pragma once
// The events of the interface: each a small final struct, delivered to UIEventHandler components.
// A handler says which event types it takes (`Handles`); `Dispatch` switches once into the typed
// handlers. An event goes to the first object, from the hit object up through its parents, with an
// active handler for its type; a handler that returns Pass lets it go on upwards.

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "engine/input/KeyCode.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

enum class UIEventType : std::uint8_t {
    Hover,        ///< the mouse came over (or left) the object
    Press,        ///< a pointer went down (or up again) on the object
    Click,        ///< press and release on the same object without dragging
    DoubleClick,  ///< a second click soon after the first (the click is sent too)
    DragPrepare,  ///< a press that may become a drag, sent to the object that would be dragged
    DragStart,    ///< the pointer moved past the drag threshold
    Drag,         ///< every move while dragging
    DragOver,     ///< a drag came over the object
    DragOut,      ///< a drag left the object
    Drop,         ///< a drag ended on the object
    DragEnd,      ///< the dragged object's drag ended
    Scroll,       ///< the mouse wheel over the object
    Select,       ///< the object became (or stopped being) the selected one
    Navigate,     ///< a navigation key while the object is selected
    Submit,       ///< the submit key while the object is selected
    Text,         ///< text typed while the object is selected
    Key,          ///< an editing key while the object is selected
};

/// Handlers return Stop to keep the event, Pass to let it reach the parents too.
enum class EventFilter { Stop, Pass };

struct PointerInfo {
    int id = 0;                     ///< fingers 0 and up; mouse buttons -1 (left), -2 (right), -3 (middle)
    glm::vec2 position{0.0f};       ///< screen pixels, bottom-left origin
    glm::vec2 pressPosition{0.0f};  ///< where the press began
    bool isMouse = false;
    int button = 0;  ///< 0 left, 1 right, 2 middle (fingers: 0)
};

struct UIEvent {
    explicit UIEvent(UIEventType t) : type(t) {}
    UIEventType type;
    PointerInfo pointer;
};

struct HoverEvent final : UIEvent {
    explicit HoverEvent(bool over) : UIEvent(UIEventType::Hover), isOver(over) {}
    bool isOver;
};
struct PressEvent final : UIEvent {
    explicit PressEvent(bool down) : UIEvent(UIEventType::Press), isDown(down) {}
    bool isDown;
};
struct ClickEvent final : UIEvent {
    ClickEvent() : UIEvent(UIEventType::Click) {}
};
struct DoubleClickEvent final : UIEvent {
    DoubleClickEvent() : UIEvent(UIEventType::DoubleClick) {}
};
struct DragPrepareEvent final : UIEvent {
    DragPrepareEvent() : UIEvent(UIEventType::DragPrepare) {}
};
struct DragStartEvent final : UIEvent {
    DragStartEvent() : UIEvent(UIEventType::DragStart) {}
};
/// `delta` in screen pixels; the first drag of a gesture carries the whole way from the press.
struct DragEvent final : UIEvent {
    explicit DragEvent(glm::vec2 d) : UIEvent(UIEventType::Drag), delta(d) {}
    glm::vec2 delta;
};
struct DragOverEvent final : UIEvent {
    explicit DragOverEvent(GameObject* d) : UIEvent(UIEventType::DragOver), dragged(d) {}
    GameObject* dragged;  ///< valid during the call only
};
struct DragOutEvent final : UIEvent {
    explicit DragOutEvent(GameObject* d) : UIEvent(UIEventType::DragOut), dragged(d) {}
    GameObject* dragged;
};
struct DropEvent final : UIEvent {
    explicit DropEvent(GameObject* d) : UIEvent(UIEventType::Drop), dragged(d) {}
    GameObject* dragged;
};
struct DragEndEvent final : UIEvent {
    DragEndEvent() : UIEvent(UIEventType::DragEnd) {}
};
/// `delta` in wheel steps, +y away from the user.
struct ScrollEvent final : UIEvent {
    explicit ScrollEvent(glm::vec2 d) : UIEvent(UIEventType::Scroll), delta(d) {}
    glm::vec2 delta;
};
struct SelectEvent final : UIEvent {
    explicit SelectEvent(bool s) : UIEvent(UIEventType::Select), selected(s) {}
    bool selected;
};
enum class NavigateDirection { Up, Down, Left, Right, Next, Previous };
struct NavigateEvent final : UIEvent {
    explicit NavigateEvent(NavigateDirection d) : UIEvent(UIEventType::Navigate), direction(d) {}
    NavigateDirection direction;
};
struct SubmitEvent final : UIEvent {
    SubmitEvent() : UIEvent(UIEventType::Submit) {}
};
/// Typed text (UTF-8), without control characters.
struct TextInputEvent final : UIEvent {
    explicit TextInputEvent(std::string t) : UIEvent(UIEventType::Text), text(std::move(t)) {}
    std::string text;
};
struct KeyPressEvent final : UIEvent {
    KeyPressEvent(KeyCode k, bool shiftHeld, bool controlHeld)
        : UIEvent(UIEventType::Key), key(k), shift(shiftHeld), control(controlHeld) {}
    KeyCode key;
    bool shift;
    bool control;
};

/// A component that takes interface events. Disabled (or inactive) components take none.
class UIEventHandler {
public:
    virtual ~UIEventHandler() = default;
    virtual bool Handles(UIEventType type) const = 0;
    /// The one switch from an event into the typed handler.
    EventFilter Dispatch(const UIEvent& e);

protected:
    virtual EventFilter OnHover(const HoverEvent&) { return EventFilter::Pass; }
    virtual EventFilter OnPress(const PressEvent&) { return EventFilter::Pass; }
    virtual EventFilter OnClick(const ClickEvent&) { return EventFilter::Pass; }
    virtual EventFilter OnDoubleClick(const DoubleClickEvent&) { return EventFilter::Pass; }
    virtual EventFilter OnDragPrepare(const DragPrepareEvent&) { return EventFilter::Pass; }
    virtual EventFilter OnDragStart(const DragStartEvent&) { return EventFilter::Pass; }
    virtual EventFilter OnDrag(const DragEvent&) { return EventFilter::Pass; }
    virtual EventFilter OnDragOver(const DragOverEvent&) { return EventFilter::Pass; }
    virtual EventFilter OnDragOut(const DragOutEvent&) { return EventFilter::Pass; }
    virtual EventFilter OnDrop(const DropEvent&) { return EventFilter::Pass; }
    virtual EventFilter OnDragEnd(const DragEndEvent&) { return EventFilter::Pass; }
    virtual EventFilter OnScroll(const ScrollEvent&) { return EventFilter::Pass; }
    virtual EventFilter OnSelect(const SelectEvent&) { return EventFilter::Pass; }
    virtual EventFilter OnNavigate(const NavigateEvent&) { return EventFilter::Pass; }
    virtual EventFilter OnSubmit(const SubmitEvent&) { return EventFilter::Pass; }
    virtual EventFilter OnText(const TextInputEvent&) { return EventFilter::Pass; }
    virtual EventFilter OnKey(const KeyPressEvent&) { return EventFilter::Pass; }
};

}  // namespace engine::ui
