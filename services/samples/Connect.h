#pragma once
// Signs the player in by requiring a private token of the community hub: the success event fires
// when the token is held or obtained, the failure event otherwise (also without a services root or
// a launched hub). The events are bound with the scene. Main thread.

#include "engine/assets/PersistentEvent.h"
#include "engine/core/Behaviour.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

class Connect final : public engine::Behaviour {
public:
    static constexpr const char* _kModuleName = "Connect";
    static void Describe(engine::assets::TypeBuilder<Connect>& t);
    /// Registers the component for scene files.
    static void Register();

    /// Silent: without a held or renewable token the request fails and no sign-in opens.
    void OnConnect(bool silentFailure);
    /// Not silent: without a held or renewable token the sign-in interface opens.
    void AutoConnect() { OnConnect(false); }

    engine::assets::PersistentEvent<> m_OnConnectionSucceeded;
    engine::assets::PersistentEvent<> m_OnConnectionFailed;
};
