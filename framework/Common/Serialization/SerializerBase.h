#pragma once
// SerializerBase: base of the per-object serializers (state machines, nodes, tiles). Each sits on
// one scene object, registers with GameSerializer, and files its record under the object's full
// hierarchy name.

#include <string>

#include "engine/core/Behaviour.h"

namespace Qor::Common {

class SerializerBase : public engine::Behaviour {
public:
    /// The object's full hierarchy name ("Board/Hall/Door"), cached on first use; the key of the
    /// object's entry in the save. Empty for a component without an object.
    const std::string& FullObjectName();

protected:
    /// Removes this serializer's registration from GameSerializer; runs at destruction.
    virtual void Unregister() {}
    void OnDestroy() override { Unregister(); }

    std::string _fullNamePath;
};

}  // namespace Qor::Common
