#pragma once
// Stands for the title scene's holder of the cloud-save dialogs until cloud save lands: the
// no-connection notice the main menu shows when a sign-in fails offline. The title scene holds no
// holder yet, so the notice is never reached.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/Tools/SingletonBehaviour.h"

namespace Qor::Vor::CloudSave {

/// The no-connection notice: shown by activating its object.
class UINoConnection : public engine::Behaviour {
public:
    bool IsActive() const { return gameObject()->activeSelf(); }
    virtual void Show() { gameObject()->SetActive(true); }
};

class MainMenuSyncingController : public SingletonBehaviour<MainMenuSyncingController> {
public:
    static MainMenuSyncingController* Instance() { return InstanceExists() ? s_instance.get() : nullptr; }

    engine::Ref<UINoConnection> VelmConnectNoConnection;

protected:
    void Initialize() override {}
};

}  // namespace Qor::Vor::CloudSave
