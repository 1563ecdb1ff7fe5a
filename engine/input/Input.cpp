/*
 * Turns raw events into per-frame state that the game can poll. The static Input readers look at
 * one current InputSystem, registered by its constructor, and fall back to neutral values when
 * there is none. Update clears the one-frame state, gathers deferred, polled and posted events in
 * that order, and feeds them to Apply, which either consumes an event or refuses it until the next
 * frame. Refused events go to deferred_, and later ones of the same channel follow them, so order
 * survives the wait. Touches are copied out last, once all fingers are up to date.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/render/Screen.h"

namespace engine {
namespace {

// Returns a reference to the pointer so that the constructor and destructor can reassign it. Being
// a function-local static, it is initialised before its first use, whatever the order of other
// static objects.
InputSystem*& CurrentSystem() {
    static InputSystem* current = nullptr;
    return current;
}

// touches() returns by reference, so its fallback must be an object that outlives the call.
const std::vector<Touch>& NoTouches() {
    static const std::vector<Touch> none;
    return none;
}

const std::string& NoText() {
    static const std::string none;
    return none;
}

// Buttons are bits in 32-bit masks, and shifting by a negative count or by 32 or more is
// undefined, so button numbers pass this check before a shift.
bool ValidButton(int button) { return button >= 0 && button < 32; }

// Events of one finger, button or key keep their order: once one waits, the later ones wait too.
std::uint64_t Channel(const InputEvent& e) {
    return std::visit(
        [](const auto& ev) -> std::uint64_t {
            using E = std::decay_t<decltype(ev)>;
            // The high bits tell the kinds apart: button 1 gives 2<<60 | 1 and key 1 gives 3<<60 |
            // 1, so one waiting does not hold up the other. Zero is kept for events without a
            // channel.
            if constexpr (std::is_same_v<E, TouchEvent>) return (1ull << 60) ^ static_cast<std::uint64_t>(ev.finger);
            else if constexpr (std::is_same_v<E, MouseButtonEvent>) return (2ull << 60) | static_cast<std::uint64_t>(ev.button);
            else if constexpr (std::is_same_v<E, KeyEvent>) return (3ull << 60) | static_cast<std::uint64_t>(ev.key);
            else if constexpr (std::is_same_v<E, ControllerButtonEvent>)
                return (4ull << 60) | static_cast<std::uint64_t>(ev.button);
            else return 0;  // moves, wheel and text never wait
        },
        e);
}

}  // namespace

// ---- Input ----

int Input::touchCount() { return static_cast<int>(touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& t = touches();
    return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}

// The next Update rewrites the vector behind this reference, so copy what must outlast the frame.
const std::vector<Touch>& Input::touches() { return CurrentSystem() ? CurrentSystem()->touches_ : NoTouches(); }
bool Input::multiTouchEnabled() { return CurrentSystem() ? CurrentSystem()->multiTouch_ : true; }
// Without a system the setting is dropped. Turning it off leaves fingers that are already down
// alone; it is consulted when a new finger lands.
void Input::setMultiTouchEnabled(bool enabled) {
    if (CurrentSystem()) CurrentSystem()->multiTouch_ = enabled;
}

glm::vec3 Input::mousePosition() { return CurrentSystem() ? glm::vec3(CurrentSystem()->mouse_, 0.0f) : glm::vec3(0.0f); }
glm::vec2 Input::mouseScrollDelta() { return CurrentSystem() ? CurrentSystem()->scroll_ : glm::vec2(0.0f); }

// The shift binds tighter than &, so this reads (mask >> b) & 1: with a mask of 5, buttons 0 and 2
// are held and button 1 is not.
bool Input::GetMouseButton(int b) { return CurrentSystem() && ValidButton(b) && (CurrentSystem()->buttonsHeld_ >> b & 1u); }
bool Input::GetMouseButtonDown(int b) { return CurrentSystem() && ValidButton(b) && (CurrentSystem()->buttonsDown_ >> b & 1u); }
bool Input::GetMouseButtonUp(int b) { return CurrentSystem() && ValidButton(b) && (CurrentSystem()->buttonsUp_ >> b & 1u); }

bool Input::GetKey(KeyCode k) { return CurrentSystem() && CurrentSystem()->keysHeld_.count(static_cast<int>(k)); }
bool Input::GetKeyDown(KeyCode k) { return CurrentSystem() && CurrentSystem()->keysDown_.count(static_cast<int>(k)); }
bool Input::GetKeyUp(KeyCode k) { return CurrentSystem() && CurrentSystem()->keysUp_.count(static_cast<int>(k)); }
bool Input::anyKey() { return CurrentSystem() && (!CurrentSystem()->keysHeld_.empty() || CurrentSystem()->buttonsHeld_); }
bool Input::anyKeyDown() { return CurrentSystem() && (!CurrentSystem()->keysDown_.empty() || CurrentSystem()->buttonsDown_); }
const std::string& Input::inputString() { return CurrentSystem() ? CurrentSystem()->text_ : NoText(); }

int Input::connectedControllerCount() {
    return CurrentSystem() ? static_cast<int>(CurrentSystem()->controllers_.size()) : 0;
}

namespace {
bool ValidPadButton(ControllerButton b) { return b >= ControllerButton::A && b < ControllerButton::Count; }
}  // namespace

bool Input::GetControllerButton(ControllerButton b) {
    return CurrentSystem() && ValidPadButton(b) && (CurrentSystem()->padHeld_ >> static_cast<int>(b) & 1u);
}
bool Input::GetControllerButtonDown(ControllerButton b) {
    return CurrentSystem() && ValidPadButton(b) && (CurrentSystem()->padDown_ >> static_cast<int>(b) & 1u);
}
float Input::GetControllerAxis(ControllerAxis a) {
    if (!CurrentSystem() || a < ControllerAxis::LeftX || a >= ControllerAxis::Count) return 0.0f;
    return CurrentSystem()->axes_[static_cast<int>(a)];
}

// ---- InputSystem ----

InputSystem::InputSystem(World& world) : world_(world) {
    CurrentSystem() = this;
    hook_ = world_.AddFrameHook(FramePhase::Input, [this] { Update(); });
}

InputSystem::~InputSystem() {
    world_.RemoveFrameHook(hook_);
    // A system made later may have taken over as the current one; destroying this one must not
    // unregister it.
    if (CurrentSystem() == this) CurrentSystem() = nullptr;
}

InputSystem* InputSystem::Current() { return CurrentSystem(); }

void InputSystem::AddSource(InputSource* source) {
    // A source listed twice would be polled twice a frame, so null and repeated pointers are
    // ignored.
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void InputSystem::RemoveSource(InputSource* source) { std::erase(sources_, source); }

void InputSystem::Post(InputEvent event) { posted_.push_back(std::move(event)); }

void InputSystem::Update() {
    BeginFrame();
    // Events held back last frame go first, so a waiting release is applied before anything newer
    // on its channel.
    std::vector<InputEvent> events = std::move(deferred_);
    deferred_.clear();
    for (InputSource* s : sources_) s->Poll(events);
    for (auto& e : posted_) events.push_back(std::move(e));
    posted_.clear();

    // Channels with an event refused in this pass. Given down, up, down for one key, the up is
    // refused and the second down waits behind it without being tried, instead of overtaking it.
    std::unordered_set<std::uint64_t> waiting;
    for (const InputEvent& e : events) {
        const std::uint64_t channel = Channel(e);
        if ((channel && waiting.count(channel)) || !Apply(e)) {
            deferred_.push_back(e);
            if (channel) waiting.insert(channel);
        }
    }
    touches_.clear();
    for (const Finger& f : fingers_) touches_.push_back(f.touch);
    // Fingers are stored in landing order, which can differ from id order: when 0 and 1 are down,
    // 0 lifts and a new finger later reuses 0, the list holds 1, 0.
    std::sort(touches_.begin(), touches_.end(), [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
}

void InputSystem::BeginFrame() {
    // A lifted finger stays for the frame that reports Ended or Canceled and goes at the start of
    // the next, which also frees its id.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (Finger& f : fingers_) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = glm::vec2(0.0f);
    }
    buttonsDown_ = buttonsUp_ = 0;
    padDown_ = padUp_ = 0;
    keysDown_.clear();
    keysUp_.clear();
    scroll_ = glm::vec2(0.0f);
    text_.clear();
}

// Flips y against the current screen height: at height 720, a window y of 100 becomes 620.
glm::vec2 InputSystem::ToScreen(glm::vec2 p) const { return {p.x, static_cast<float>(Screen::height()) - p.y}; }

int InputSystem::FreeFingerId() const {
    // Takes the lowest id not in use: with 0 and 2 taken the new finger gets 1. The loop ends
    // because the finger list is finite.
    for (int id = 0;; ++id) {
        bool used = false;
        for (const Finger& f : fingers_) used |= f.touch.fingerId == id;
        if (!used) return id;
    }
}

InputSystem::Finger* InputSystem::FindFinger(std::int64_t device) {
    for (Finger& f : fingers_)
        if (f.device == device) return &f;
    return nullptr;
}

// True means the event is finished with, including when it is ignored as invalid or redundant.
// Return false only for a condition that BeginFrame clears, or the event would be deferred again
// on each frame.
bool InputSystem::Apply(const InputEvent& event) {
    if (auto* t = std::get_if<TouchEvent>(&event)) {
        const glm::vec2 pos = ToScreen(t->position);
        Finger* f = FindFinger(t->finger);
        switch (t->action) {
            case TouchAction::Down:
                if (f || ignoredFingers_.count(t->finger)) return true;
                if (!multiTouch_ && !fingers_.empty()) {
                    // Remembered until it lifts, so that a repeated Down from this finger cannot
                    // start a touch midway once the first finger has gone.
                    ignoredFingers_.insert(t->finger);
                    return true;
                }
                fingers_.push_back({t->finger, Touch{FreeFingerId(), pos, glm::vec2(0.0f), TouchPhase::Began}});
                return true;
            case TouchAction::Move:
                if (!f) return true;
                // Several moves in one frame add up: 10 to 14 to 20 gives a delta of 10. A finger
                // that landed this frame keeps Began even if it also moved.
                f->touch.deltaPosition += pos - f->touch.position;
                f->touch.position = pos;
                if (f->touch.phase == TouchPhase::Stationary) f->touch.phase = TouchPhase::Moved;
                return true;
            case TouchAction::Up:
            case TouchAction::Cancel:
                if (!f) {
                    ignoredFingers_.erase(t->finger);
                    return true;
                }
                // The lift waits so that Began is visible for a frame; BeginFrame then changes the
                // phase to Stationary and the retried event passes.
                if (f->touch.phase == TouchPhase::Began) return false;
                f->touch.deltaPosition += pos - f->touch.position;
                f->touch.position = pos;
                f->touch.phase = t->action == TouchAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                return true;
        }
        return true;
    }
    if (auto* b = std::get_if<MouseButtonEvent>(&event)) {
        if (!ValidButton(b->button)) return true;
        const std::uint32_t bit = 1u << b->button;
        if (b->down) {
            // A press after a release in the same frame waits too, so both edges can be read. The
            // position is left untouched until the event is accepted.
            if (buttonsUp_ & bit) return false;
            mouse_ = ToScreen(b->position);
            if (!(buttonsHeld_ & bit)) buttonsHeld_ |= bit, buttonsDown_ |= bit;
        } else {
            if (buttonsDown_ & bit) return false;
            mouse_ = ToScreen(b->position);
            if (buttonsHeld_ & bit) buttonsHeld_ &= ~bit, buttonsUp_ |= bit;
        }
        return true;
    }
    if (auto* m = std::get_if<MouseMoveEvent>(&event)) {
        mouse_ = ToScreen(m->position);
        return true;
    }
    if (auto* w = std::get_if<MouseWheelEvent>(&event)) {
        scroll_ += w->delta;
        return true;
    }
    if (auto* k = std::get_if<KeyEvent>(&event)) {
        const int key = static_cast<int>(k->key);
        if (k->key == KeyCode::None) return true;
        if (k->down) {
            if (keysUp_.count(key)) return false;
            // insert reports whether the key was up before, so repeated down events for a held key
            // add neither another press nor more text.
            if (keysHeld_.insert(key).second) {
                keysDown_.insert(key);
                if (k->key == KeyCode::Backspace) text_ += '\b';
                if (k->key == KeyCode::Return || k->key == KeyCode::KeypadEnter) text_ += '\n';
            }
        } else {
            if (keysDown_.count(key)) return false;
            if (keysHeld_.erase(key)) keysUp_.insert(key);
        }
        return true;
    }
    if (auto* t = std::get_if<TextEvent>(&event)) text_ += t->text;
    if (auto* d = std::get_if<ControllerDeviceEvent>(&event)) {
        if (d->connected) controllers_.insert(d->device);
        else controllers_.erase(d->device);
        if (controllers_.empty()) {
            // The last pad went away: nothing it held stays held.
            padHeld_ = 0;
            for (float& axis : axes_) axis = 0.0f;
        }
    }
    // Button events carry no device, so all pads share one set of bits. Input has no reader for
    // padUp_; it is kept to make a press wait when it follows a release in the same frame.
    if (auto* b = std::get_if<ControllerButtonEvent>(&event); b && ValidPadButton(b->button)) {
        const std::uint32_t bit = 1u << static_cast<int>(b->button);
        if (b->down) {
            if (padUp_ & bit) return false;
            if (!(padHeld_ & bit)) padHeld_ |= bit, padDown_ |= bit;
        } else {
            if (padDown_ & bit) return false;
            if (padHeld_ & bit) padHeld_ &= ~bit, padUp_ |= bit;
        }
    }
    // BeginFrame does not reset axes, so a value holds until the next event for that axis or until
    // the last pad disconnects.
    if (auto* a = std::get_if<ControllerAxisEvent>(&event);
        a && a->axis >= ControllerAxis::LeftX && a->axis < ControllerAxis::Count)
        axes_[static_cast<int>(a->axis)] = std::clamp(a->value, -1.0f, 1.0f);
    return true;
}

}  // namespace engine
