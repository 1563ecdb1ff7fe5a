#pragma once
// QorGraphExtensions: reach components of the objects that state-machine variables hold.

#include "engine/core/GameObject.h"
#include "engine/fsm/Variable.h"

class QorGraphExtensions {
public:
    /// The T on the object a game-object (or object) variable holds; null when the variable is
    /// null, unset, or holds no object.
    template <class T>
    static T* GetComponent(const engine::fsm::Variable* go) {
        if (!go) return nullptr;
        if (go->type() == engine::fsm::VariableType::GameObject) {
            engine::GameObject* obj = go->Get<engine::Ref<engine::GameObject>>().get();
            return obj ? obj->GetComponent<T>() : nullptr;
        }
        if (go->type() == engine::fsm::VariableType::Object) {
            engine::Component* c = go->Get<engine::Ref<engine::Component>>().get();
            return c ? c->GetComponent<T>() : nullptr;
        }
        return nullptr;
    }
};
