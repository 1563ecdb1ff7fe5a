#pragma once
// What the account's feature tags, its game settings and the login panel need of the services
// root: its token gate and the signed-in user's record, and a bounded wait for that record.

#include <memory>

#include "engine/core/Routine.h"

namespace VelmoraNet::Network {
class OAuthGate;
namespace RestApi {
class User;
}
}  // namespace VelmoraNet::Network

namespace Qor::Core::CloudSave {

/// Seconds the user record is waited for after a sign-in before the step counts as failed.
inline constexpr double kUserRecordTimeoutSeconds = 10.0;

/// The services root's token gate, or null (no root, or another kind of gate). Do not store.
VelmoraNet::Network::OAuthGate* AccountGate();
/// The signed-in user's record held by the gate, or null. Do not store.
const VelmoraNet::Network::RestApi::User* SignedInUser();
/// The signed-in user's login name, or "" (for log lines).
std::string SignedInLoginName();

/// Pauses frame by frame until the gate holds a user record, for at most
/// kUserRecordTimeoutSeconds of real time; `arrived` tells which way it ended.
engine::Routine WaitForUserRecord(std::shared_ptr<bool> arrived);

}  // namespace Qor::Core::CloudSave
