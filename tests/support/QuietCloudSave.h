#pragma once
// A cloud-save controller for tests that look at the game, not at cloud save: the game's side
// does nothing, and the two flags are what the test sets.

#include <string>
#include <vector>

#include "cloudsave/CloudSave/CloudSaveController.h"

namespace vor_test {

class QuietCloudSave : public Qor::Core::CloudSave::CloudSaveController {
public:
    bool signedIn = false;
    bool canSync = false;

    void ClearLocalSyncedSlots() override {}
    void UploadSlotData(int) override {}
    void UploadAllLocalFiles() override {}
    void DisplaySyncingUI() override {}
    void HideSyncingUI() override {}
    void DisplaySyncFailedUI() override {}
    std::string SlotIndexDirectory(int) override { return {}; }
    std::vector<std::string> GetAllSlotFilePaths(int) override { return {}; }
    engine::Routine CoroutineCompareCloudAndLocal() override { co_return; }
    engine::Routine CoroutineManuallyDeleteCloudSlot(int) override { co_return; }
    bool ValidateDownloadedFile(const std::string&, const std::string&, const std::string&) override { return false; }
    bool HasLocalData() const override { return false; }
    bool WaitingForUserInput() const override { return false; }
    int FirstSlotIndex() const override { return 0; }

protected:
    bool ImplHasInternetAndLoggedToVelmConnect() const override { return signedIn; }
    bool ImplCanSyncFiles() const override { return canSync; }
};

}  // namespace vor_test
