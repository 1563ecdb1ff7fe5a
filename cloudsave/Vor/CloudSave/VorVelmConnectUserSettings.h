#pragma once
// Stands for the login-acknowledgement setting until the game's login panel lands: never
// acknowledged, so the title screen's post-login steps stop before anything is synced.

#include "engine/core/Routine.h"

namespace Qor::Vor::CloudSave {

class VorVelmConnectUserSettings {
public:
    static bool LoginAcknowledged() { return false; }
    /// Asks the account whether the login was acknowledged; ends at once here.
    static engine::Routine CoroutineGetLoginAcknowledgedFromAccount();
};

}  // namespace Qor::Vor::CloudSave
