#pragma once
// Input as the game reads it, stamped once a frame in the Input phase: touches (id, phase,
// position, delta), the mouse (position, buttons, wheel), the keyboard (held, pressed and released
// this frame) and the text typed this frame. Positions are screen pixels from the bottom-left
// corner (the cameras' screen points).
//
// Events come from input sources (the SDL pump, scripted input) or from Post. A press and its
// release never land in the same frame: the release waits for the next one, so a quick tap is
// seen as pressed on one frame and released on the next.

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/World.h"
#include "engine/input/InputEvent.h"

namespace engine {

/// Numeric values kept for scene files.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;  ///< small and stable while the finger is down; freed ids are reused
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  ///< movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

/// Something that delivers raw events once a frame.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Appends the events that arrived since the last call.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

/// Static reads of the current frame's input; neutral (nothing pressed) without an InputSystem.
class Input {
public:
    static int touchCount();
    /// The touch at `index` (0 .. touchCount-1); a default touch when out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    /// With multi-touch off only the first finger down is seen. On by default.
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool enabled);

    static glm::vec3 mousePosition();
    static glm::vec2 mouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    /// Text typed this frame (UTF-8); a backspace adds "\b" and return "\n".
    static const std::string& inputString();

    /// Game controllers connected now. Buttons and axes read every connected controller at once.
    static int connectedControllerCount();
    static bool GetControllerButton(ControllerButton button);
    static bool GetControllerButtonDown(ControllerButton button);
    /// -1 .. 1 (right and up positive); 0 at rest.
    static float GetControllerAxis(ControllerAxis axis);
};

class InputSystem {
public:
    /// Reads input in `world`'s Input phase until destroyed; becomes the current input system.
    explicit InputSystem(World& world);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* Current();

    /// Sources are not owned; remove one before it dies.
    void AddSource(InputSource* source);
    void RemoveSource(InputSource* source);
    /// Delivers an event at the next Input phase, after the sources' events.
    void Post(InputEvent event);
    /// One frame's step: starts the frame's state, then applies the waiting events. The frame
    /// loop calls it; tests without a world may call it directly.
    void Update();

private:
    friend class Input;
    struct Finger {
        std::int64_t device;
        Touch touch;
    };
    void BeginFrame();
    /// False when the event must wait for the next frame.
    bool Apply(const InputEvent& event);
    glm::vec2 ToScreen(glm::vec2 windowPixels) const;
    int FreeFingerId() const;
    Finger* FindFinger(std::int64_t device);

    World& world_;
    World::HookId hook_ = 0;
    std::vector<InputSource*> sources_;
    std::vector<InputEvent> posted_;
    std::vector<InputEvent> deferred_;

    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;  ///< what Input reads: the fingers' touches in id order
    std::unordered_set<std::int64_t> ignoredFingers_;  ///< down while multi-touch was off
    bool multiTouch_ = true;
    glm::vec2 mouse_{0.0f};
    glm::vec2 scroll_{0.0f};
    std::uint32_t buttonsHeld_ = 0, buttonsDown_ = 0, buttonsUp_ = 0;
    std::unordered_set<int> keysHeld_, keysDown_, keysUp_;
    std::string text_;
    std::unordered_set<std::int64_t> controllers_;
    std::uint32_t padHeld_ = 0, padDown_ = 0, padUp_ = 0;
    float axes_[static_cast<int>(ControllerAxis::Count)] = {};
};

}  // namespace engine
