/*
 * Reaches the signed-in account through the services root. Each lookup builds on the one before,
 * from gate to user record to login name, and a missing link yields null or an empty string.
 */
#include "cloudsave/CloudSave/AccountAccess.h"

#include <string>

#include "engine/core/Time.h"
#include "services/account/Network/OAuthGate.h"
#include "services/foundation/Foundation/CoreApplication.h"

namespace Qor::Core::CloudSave {

using VelmoraNet::Foundation::CoreApplication;

VelmoraNet::Network::OAuthGate* AccountGate() {
    if (!CoreApplication::HasInstance()) return nullptr;
    return dynamic_cast<VelmoraNet::Network::OAuthGate*>(CoreApplication::Instance()->tokenGate());
}

const VelmoraNet::Network::RestApi::User* SignedInUser() {
    const auto* gate = AccountGate();
    return gate && gate->UserDetails() ? &*gate->UserDetails() : nullptr;
}

std::string SignedInLoginName() {
    const auto* user = SignedInUser();
    return user && user->LoginName() ? *user->LoginName() : std::string();
}

// `arrived` must not be null. It is written before the first pause, so a record already present
// ends the wait without a frame passing, and again after each frame, so one that comes in the last
// frame still counts.
engine::Routine WaitForUserRecord(std::shared_ptr<bool> arrived) {
    const double deadline = engine::Time::realtimeSinceStartup() + kUserRecordTimeoutSeconds;
    *arrived = SignedInUser() != nullptr;
    while (!*arrived && engine::Time::realtimeSinceStartup() < deadline) {
        co_await engine::NextFrame{};
        *arrived = SignedInUser() != nullptr;
    }
}

}  // namespace Qor::Core::CloudSave
