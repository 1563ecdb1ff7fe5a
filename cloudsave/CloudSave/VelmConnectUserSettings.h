#pragma once
// VelmConnectUserSettings: boolean settings kept in the signed-in account's per-game data, so
// that a choice follows the account rather than the device. Writes return at once; a read is a
// routine. Static members only; main thread.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"

namespace Qor::Core::CloudSave {

class VelmConnectUserSettings {
public:
    /// What a read of one key found.
    struct Reading {
        bool failed = false;  ///< no user record in time, or the service answered an error
        std::optional<std::string> text;  ///< the key's value; none when the data lacks it
    };

    /// Writes "True" or "False" under `userSetting` in the game's data.
    static void SetUserSettingToAccount(const std::string& userSetting, bool enabled);
    /// Posts the pairs into the signed-in user's data of `appId`; a failure is logged.
    static void SetOnAccount(const std::string& appId, const std::map<std::string, std::string>& userPrefs);
    /// Reads `userSetting` from the signed-in user's data of `appId` into `reading`: waits for the
    /// user record (at most 10 s), then for the reply.
    static engine::Routine CoroutineReadFromAccount(std::string appId, std::string userSetting,
                                                    std::shared_ptr<Reading> reading);
    /// The setting of `appId`'s data as a boolean into `value`; none when the read failed, the data
    /// lacks the key or its text is no boolean.
    static engine::Routine CoroutineGetFromAccount(std::string appId, std::string userSetting,
                                                   std::shared_ptr<std::optional<bool>> value);
    /// The game's setting into `value`; when the account has none, the local preference of the
    /// same key (default false), which is written to the account too.
    static engine::Routine CoroutineGetUserSettingFromAccount(std::string userSetting, std::shared_ptr<bool> value);
    /// "True" or "False" in any letter case, white space around allowed; anything else is none.
    static std::optional<bool> ParseBool(std::string_view text);

protected:
    static constexpr const char* kErrorFormat = "Error {2} while updating UserSettings for user '{0}' : {1}";
};

}  // namespace Qor::Core::CloudSave
