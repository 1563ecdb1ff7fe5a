#pragma once
// StateMachineBehaviour: the base of a component with states. It names its states in an
// enumeration with a name table and binds each state's handlers explicitly, once:
//
//   enum class Mood { Idle, Walk };   // with engine::EnumNames<Mood>
//   class Walker : public StateMachineBehaviour {
//       void Awake() override {
//           Initialize<Mood>()
//               .Enter(Mood::Idle, &Walker::Idle_Enter)     // void() or engine::Routine()
//               .Update(Mood::Walk, &Walker::Walk_Update);
//           ChangeState(Mood::Idle);
//       }
//       void Idle_Enter();
//       void Walk_Update();
//   };
//
// The StateMachineEngine on the same object runs them; without one, the calls log "Please make
// sure StateMachineEngine is also present on any StateMachineBehaviour objects" and do nothing.

#include <optional>
#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/StateMachine/StateMachineEngine.h"

class StateMachineBehaviour : public engine::Behaviour {
public:
    /// Binds handlers of states of T to member functions of the component C (this component).
    template <engine::NamedEnum T>
    class Binder {
    public:
        Binder(StateMachineEngine* engine, StateMachineBehaviour* owner) : engine_(engine), owner_(owner) {}

        template <class C, class R>
        Binder& Enter(T state, R (C::*method)()) {
            if (StateMapping* m = Find(state)) m->Enter = Wrap(method);
            return *this;
        }
        template <class C, class R>
        Binder& Exit(T state, R (C::*method)()) {
            if (StateMapping* m = Find(state)) m->Exit = Wrap(method);
            return *this;
        }
        template <class C>
        Binder& Update(T state, void (C::*method)()) {
            if (StateMapping* m = Find(state)) m->Update = Call(method);
            return *this;
        }
        template <class C>
        Binder& LateUpdate(T state, void (C::*method)()) {
            if (StateMapping* m = Find(state)) m->LateUpdate = Call(method);
            return *this;
        }
        template <class C>
        Binder& FixedUpdate(T state, void (C::*method)()) {
            if (StateMapping* m = Find(state)) m->FixedUpdate = Call(method);
            return *this;
        }

    private:
        StateMapping* Find(T state) { return engine_ ? engine_->Mapping(state) : nullptr; }

        // Handlers hold the component by handle: one destroyed before the engine is not called.
        template <class C>
        engine::Ref<C> Self() {
            static_assert(std::is_base_of_v<StateMachineBehaviour, C>, "bind methods of the component itself");
            return engine::Ref<C>(static_cast<C*>(owner_));
        }
        template <class C, class R>
        StateMapping::Transition Wrap(R (C::*method)()) {
            static_assert(std::is_void_v<R> || std::is_same_v<R, engine::Routine>,
                          "enter and exit handlers return nothing or an engine::Routine");
            return [self = Self<C>(), method]() -> engine::Routine {
                C* c = self.get();
                if (!c) return engine::Routine();
                if constexpr (std::is_void_v<R>) {
                    (c->*method)();
                    return engine::Routine();
                } else {
                    return (c->*method)();
                }
            };
        }
        template <class C>
        StateMapping::Handler Call(void (C::*method)()) {
            return [self = Self<C>(), method] {
                if (C* c = self.get()) (c->*method)();
            };
        }

        StateMachineEngine* engine_;
        StateMachineBehaviour* owner_;
    };

    /// Makes the states of T on the engine; bind their handlers on what it gives.
    template <engine::NamedEnum T>
    Binder<T> Initialize() {
        StateMachineEngine* e = Engine();
        if (e) e->Initialize<T>();
        return Binder<T>(e, this);
    }

    template <engine::NamedEnum T>
    std::optional<T> GetState() {
        StateMachineEngine* e = Engine();
        return e ? e->GetState<T>() : std::nullopt;
    }

    template <engine::NamedEnum T>
    bool ChangeState(T newState) {
        StateMachineEngine* e = Engine();
        return e && e->ChangeState(newState);
    }

protected:
    /// The engine on this object, found on first use; null (with the error logged) when there is none.
    StateMachineEngine* Engine();

private:
    engine::Ref<StateMachineEngine> _stateMachine;
};
