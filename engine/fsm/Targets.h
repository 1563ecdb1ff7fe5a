#pragma once
// The object an action works on, and the machines an event goes to.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fsm/Param.h"

namespace engine::fsm {

/// A game object for an action: its machine's owner, a fixed object, or a game-object variable.
struct ObjectRef {
    enum class Kind : std::uint8_t { Owner, Object, Variable };

    Kind kind = Kind::Owner;
    Ref<GameObject> object;  ///< Object: resolved when the file loads
    std::string path;        ///< Object in a template file: a full path, found among the loaded scenes at use
    VarRef variable;         ///< Variable: a game-object variable

    static ObjectRef Owner() { return {}; }
    static ObjectRef Of(GameObject* go) {
        ObjectRef r;
        r.kind = Kind::Object;
        r.object = go;
        return r;
    }
    static ObjectRef AtPath(std::string fullPath) {
        ObjectRef r;
        r.kind = Kind::Object;
        r.path = std::move(fullPath);
        return r;
    }
    static ObjectRef InVariable(VarRef ref) {
        ObjectRef r;
        r.kind = Kind::Variable;
        r.variable = ref;
        return r;
    }
};

/// Where an event goes.
struct EventTarget {
    enum class Kind : std::uint8_t {
        Self,       ///< the sending machine
        GameObject, ///< every machine of an object, in component order
        Machine,    ///< the first machine of an object with a given name
        Broadcast   ///< every machine of the loaded scenes
    };

    Kind kind = Kind::Self;
    ObjectRef object;          ///< GameObject and Machine
    std::string machineName;   ///< Machine
    bool excludeSelf = false;  ///< Broadcast: leave out the sending machine

    static EventTarget Self() { return {}; }
    static EventTarget ToObject(ObjectRef o) {
        EventTarget t;
        t.kind = Kind::GameObject;
        t.object = std::move(o);
        return t;
    }
    static EventTarget ToMachine(ObjectRef o, std::string name) {
        EventTarget t;
        t.kind = Kind::Machine;
        t.object = std::move(o);
        t.machineName = std::move(name);
        return t;
    }
    static EventTarget BroadcastAll(bool excludeSelf = false) {
        EventTarget t;
        t.kind = Kind::Broadcast;
        t.excludeSelf = excludeSelf;
        return t;
    }
};

}  // namespace engine::fsm
