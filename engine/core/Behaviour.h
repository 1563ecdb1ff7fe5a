#pragma once
// Behaviour: a component with an enabled flag, per-frame callbacks and routines.
// Callback order and rules are the frame loop's (see World.h).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other);
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    /// Enabled, on an object active in the hierarchy, and awoken.
    bool isActiveAndEnabled() const { return live_; }

    /// Runs the routine's first step inside the call. The routine stops when this behaviour is
    /// destroyed or its object deactivated (not when the behaviour is only disabled).
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Callbacks. Overriding Update, LateUpdate or FixedUpdate is what puts a behaviour on that list.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() { wants_ &= ~kWantsUpdate; }
    virtual void LateUpdate() { wants_ &= ~kWantsLateUpdate; }
    virtual void FixedUpdate() { wants_ &= ~kWantsFixedUpdate; }
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class detail::Lifecycle;
    friend class World;
    bool destroyingOrDead() const;
    static constexpr unsigned kWantsUpdate = 1, kWantsLateUpdate = 2, kWantsFixedUpdate = 4;

    bool enabled_ = true;
    bool live_ = false;  ///< OnEnable has run and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    unsigned wants_ = kWantsUpdate | kWantsLateUpdate | kWantsFixedUpdate;
    std::size_t slot_[4] = {SIZE_MAX, SIZE_MAX, SIZE_MAX, SIZE_MAX};  ///< index in the world's lists
    std::vector<std::shared_ptr<detail::RoutineStatus>> routines_;
};

}  // namespace engine
