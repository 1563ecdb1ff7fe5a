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

    /// "Load Error: " (or "Save Error: "), the serializer's object, ": " and the message.
    void PrintLoadError(const std::string& message) const;
    void PrintSaveError(const std::string& message) const;
    /// Warnings of debug builds; a release build writes nothing.
    void PrintLoadWarning(const std::string& message) const;
    void PrintSaveWarning(const std::string& message) const;

protected:
    /// Removes this serializer's registration from GameSerializer; runs at destruction.
    virtual void Unregister() {}
    void OnDestroy() override { Unregister(); }

    std::string _fullNamePath;

private:
    std::string Prefixed(const char* prefix, const std::string& message) const;
};

}  // namespace Qor::Common
