/*
 * Reads and writes named settings in the signed-in account's per-game data through a set and a get
 * endpoint. A write is sent without waiting and only logs its failure. A read is layered: the
 * lowest routine fills a Reading from the reply, the next turns its text into an optional boolean,
 * and the last falls back to the local preference and writes that to the account. Results pass
 * through shared pointers, which a caller may look at only after awaiting the routine.
 */
#include "cloudsave/CloudSave/VelmConnectUserSettings.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "cloudsave/CloudSave/AccountAccess.h"
#include "cloudsave/CloudSave/CloudSaveConstants.h"
#include "framework/Tools/QorDebug.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "services/account/Network/RestApi/GameDataEndpoints.h"

namespace Qor::Core::CloudSave {

using namespace VelmoraNet::Network;
using namespace VelmoraNet::Network::RestApi;

void VelmConnectUserSettings::SetUserSettingToAccount(const std::string& userSetting, bool enabled) {
    SetOnAccount(CloudSaveConstants::VOR_APP_ID, {{userSetting, enabled ? "True" : "False"}});
}

void VelmConnectUserSettings::SetOnAccount(const std::string& appId,
                                           const std::map<std::string, std::string>& userPrefs) {
    if (!AccountGate()) return;
    std::shared_ptr<UserGameDataSetEndpoint> endpoint;
    // The endpoint's constructor can throw invalid_argument; catching it here drops the write with
    // a log line instead of letting the exception reach the settings code that asked for it.
    try {
        endpoint = std::make_shared<UserGameDataSetEndpoint>(appId, userPrefs);
    } catch (const std::invalid_argument& e) {
        QorDebug::LogError(e.what());
        return;
    }
    // The format picks its arguments by index, so their order here is name, error, status. With
    // "ann", "denied" and 403 the line reads "Error 403 while updating UserSettings for user 'ann'
    // : denied".
    endpoint->Execute([](std::optional<GameData>, WebErrorPtr error) {
        if (error) QorDebug::LogErrorFormat(kErrorFormat, SignedInLoginName(), error->error, error->status);
    });
}

engine::Routine VelmConnectUserSettings::CoroutineReadFromAccount(std::string appId, std::string userSetting,
                                                                  std::shared_ptr<Reading> reading) {
    if (!AccountGate()) {
        reading->failed = true;
        co_return;
    }
    auto endpoint = std::make_shared<UserGameDataGetEndpoint>(appId);
    auto arrived = std::make_shared<bool>(false);
    co_await WaitForUserRecord(arrived);
    if (!*arrived) {
        QorDebug::LogErrorFormat("No user record after {0} seconds: '{1}' is not read", kUserRecordTimeoutSeconds,
                                 userSetting);
        reading->failed = true;
        co_return;
    }
    auto answered = std::make_shared<bool>(false);
    // The callback captures its shared pointers by value, so the flag and the reading outlive this
    // routine if the reply comes after it has ended.
    endpoint->Execute([reading, answered, userSetting](std::optional<GameData> data, WebErrorPtr error) {
        *answered = true;
        if (error) {
            QorDebug::LogErrorFormat(kErrorFormat, SignedInLoginName(), error->error, error->status);
            reading->failed = true;
            return;
        }
        // The service's reply is outside input: a key without a text value counts as absent.
        if (!data) return;
        if (auto it = data->find(userSetting); it != data->end() && it->second) reading->text = *it->second;
    });
    co_await engine::WaitUntil([answered, endpoint] { return *answered || endpoint->IsFinished(); });
}

engine::Routine VelmConnectUserSettings::CoroutineGetFromAccount(std::string appId, std::string userSetting,
                                                                 std::shared_ptr<std::optional<bool>> value) {
    auto reading = std::make_shared<Reading>();
    co_await CoroutineReadFromAccount(std::move(appId), std::move(userSetting), reading);
    *value = !reading->failed && reading->text ? ParseBool(*reading->text) : std::nullopt;
}

engine::Routine VelmConnectUserSettings::CoroutineGetUserSettingFromAccount(std::string userSetting,
                                                                            std::shared_ptr<bool> value) {
    auto stored = std::make_shared<std::optional<bool>>();
    co_await CoroutineGetFromAccount(CloudSaveConstants::VOR_APP_ID, userSetting, stored);
    // This tests whether a boolean was found, not its value: a stored "False" is returned as false
    // and does not fall back to the local preference.
    if (*stored) {
        *value = **stored;
        co_return;
    }
    *value = QorPlayerPrefs::GetBool(userSetting, false);
    SetUserSettingToAccount(userSetting, *value);
}

// Trims both ends, then compares the whole remainder: " TRUE " shrinks to "TRUE" and gives true,
// while "1" or "true x" gives none.
std::optional<bool> VelmConnectUserSettings::ParseBool(std::string_view text) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // Only the text is lowered, so `word` must be passed in lower case. The casts to unsigned char
    // are needed because the C character functions are undefined for negative values.
    auto same = [text](std::string_view word) {
        return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    if (same("true")) return true;
    if (same("false")) return false;
    return std::nullopt;
}

}  // namespace Qor::Core::CloudSave
