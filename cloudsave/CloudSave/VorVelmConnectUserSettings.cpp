/*
 * Caches one flag, the login acknowledgement, on top of the account settings routines. Reads
 * update the cache; writes go to the account only.
 */
#include "cloudsave/CloudSave/VorVelmConnectUserSettings.h"

#include <memory>

#include "cloudsave/CloudSave/CloudSaveConstants.h"

namespace Qor::Vor::CloudSave {

using Core::CloudSave::CloudSaveConstants;

engine::Routine VorVelmConnectUserSettings::CoroutineGetLoginAcknowledgedFromAccount() {
    // Only a cached true skips the request; a cached false is read again on each call.
    if (s_loginAcknowledged) co_return;
    co_await CoroutineGetUserSettingFromAccount(kLoginAcknowledged);
}

engine::Routine VorVelmConnectUserSettings::CoroutineGetUserSettingFromAccount(std::string userSetting) {
    auto reading = std::make_shared<Reading>();
    co_await CoroutineReadFromAccount(CloudSaveConstants::VOR_APP_ID, userSetting, reading);
    // A missing key matches neither branch, so the cached value stays. A text such as "maybe"
    // parses to none and is stored as false.
    if (reading->failed) {
        s_loginAcknowledged = false;
    } else if (reading->text) {
        s_loginAcknowledged = ParseBool(*reading->text).value_or(false);
    }
}

void VorVelmConnectUserSettings::SetLoginAcknowledgedToAccount(bool enabled) {
    SetUserSettingToAccount(kLoginAcknowledged, enabled);
}

}  // namespace Qor::Vor::CloudSave
