#pragma once
// SingletonBehaviour<T>: makes a scene component the one published instance of its kind. Each T
// has its own pair of statics; a game class deriving from a framework singleton shares its pair.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

template <class T>
class SingletonBehaviour : public engine::Behaviour {
public:
    /// True from the end of the published instance's creation until its destruction.
    static bool InstanceExists() { return s_initialized && s_instance.get() != nullptr; }

protected:
    /// The subclass's set-up; runs once, for the instance that is about to be published.
    virtual void Initialize() = 0;
    /// Clears the published pair when it is this instance. Also runs on a duplicate that removed
    /// itself at creation, so overrides must be harmless for an unpublished instance.
    virtual void Shutdown() {
        if (s_instance.get() == static_cast<engine::Behaviour*>(this)) {
            s_initialized = false;
            s_instance.reset();
        }
    }

    void Awake() override {
        if (s_initialized && s_instance) {
            // The component only; its object and the rest stay. Disabled first: it gets no Start
            // or Update before it goes at the end of the frame.
            setEnabled(false);
            engine::Destroy(this);
            return;
        }
        Initialize();
        s_initialized = true;
        s_instance = engine::Ref<T>(static_cast<T*>(this));
    }

    void OnDestroy() override {
        if (s_instance.get() == static_cast<engine::Behaviour*>(this)) {
            s_initialized = false;
            s_instance.reset();
        }
        Shutdown();
    }

    inline static bool s_initialized = false;
    /// The published instance; reads null once it is destroyed.
    inline static engine::Ref<T> s_instance;
};
