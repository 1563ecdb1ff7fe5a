#pragma once
// VorVelmConnectUserSettings: the login acknowledgement, asked once per account and kept in the
// account's data of the game ("LOGIN_ACKNOWLEDGED"). The cached value changes only by a read from
// the account, or by Reset at sign-out. Static members only; main thread.

#include <string>

#include "cloudsave/CloudSave/VelmConnectUserSettings.h"

namespace Qor::Vor::CloudSave {

class VorVelmConnectUserSettings : public Core::CloudSave::VelmConnectUserSettings {
public:
    static constexpr const char* kLoginAcknowledged = "LOGIN_ACKNOWLEDGED";

    /// The cached acknowledgement; false at start.
    static bool LoginAcknowledged() { return s_loginAcknowledged; }
    /// Reads the acknowledgement from the account unless it is already true (then no request).
    static engine::Routine CoroutineGetLoginAcknowledgedFromAccount();
    /// Reads `userSetting` from the account into the cached acknowledgement: a failed read gives
    /// false, a missing key leaves it, a text that is not a boolean gives false.
    static engine::Routine CoroutineGetUserSettingFromAccount(std::string userSetting);
    /// Writes the acknowledgement to the account; the cache stays until the next read.
    static void SetLoginAcknowledgedToAccount(bool enabled);
    /// Forgets the cached acknowledgement (sign-out: the next account is asked again).
    static void Reset() { s_loginAcknowledged = false; }

private:
    inline static bool s_loginAcknowledged = false;
};

}  // namespace Qor::Vor::CloudSave
