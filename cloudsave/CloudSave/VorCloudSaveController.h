#pragma once
// Stands for the game's cloud-save adapter until cloud save lands: the published controller as
// the game's kind, and the flag the main menu reads when a sign-out cleared the local save.

#include "cloudsave/CloudSave/CloudSaveController.h"

namespace Qor::Vor::CloudSave {

class VorCloudSaveController : public Qor::Core::CloudSave::CloudSaveController {
public:
    /// The published cloud-save controller when it is the game's; else null. Do not store.
    static VorCloudSaveController* Instance() {
        return dynamic_cast<VorCloudSaveController*>(Qor::Core::CloudSave::CloudSaveController::Instance());
    }

    /// Set when the local synced save was cleared (sign-out); the main menu clears it once read.
    bool IsSaveCleared() const { return _isSaveCleared; }
    void SetIsSaveCleared(bool value) { _isSaveCleared = value; }

protected:
    bool _isSaveCleared = false;
};

}  // namespace Qor::Vor::CloudSave
