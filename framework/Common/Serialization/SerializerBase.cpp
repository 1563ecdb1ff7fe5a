/*
 * Gives the serializers their object path and a common form for log messages, which name the
 * object and the serializer type.
 */
#include "framework/Common/Serialization/SerializerBase.h"

#include "engine/core/GameObject.h"
#include "framework/Tools/DebugBehaviour.h"
#include "framework/Tools/QorTools.h"

namespace Qor::Common {

const std::string& SerializerBase::FullObjectName() {
    // The path is built once and then kept, so a later rename or move in the hierarchy does not
    // change it. While it is empty, each call tries again.
    if (_fullNamePath.empty() && gameObject()) _fullNamePath = QorTools::GetFullName(gameObject());
    return _fullNamePath;
}

// Gives for example "Load Error: Hut (TileSerializer): text" if those are the names; without a
// game object the middle part is dropped.
std::string SerializerBase::Prefixed(const char* prefix, const std::string& message) const {
    std::string out = prefix;
    if (gameObject()) out += gameObject()->name() + " (" + TypeName() + "): ";
    return out + message;
}

void SerializerBase::PrintLoadError(const std::string& message) const { DebugBehaviour::LogError(Prefixed("Load Error: ", message)); }
void SerializerBase::PrintSaveError(const std::string& message) const { DebugBehaviour::LogError(Prefixed("Save Error: ", message)); }

#ifdef NDEBUG
void SerializerBase::PrintLoadWarning(const std::string&) const {}
void SerializerBase::PrintSaveWarning(const std::string&) const {}
#else
void SerializerBase::PrintLoadWarning(const std::string& message) const {
    DebugBehaviour::LogWarning(Prefixed("Load Warning: ", message));
}
void SerializerBase::PrintSaveWarning(const std::string& message) const {
    DebugBehaviour::LogWarning(Prefixed("Save Warning: ", message));
}
#endif

}  // namespace Qor::Common
