#pragma once
// The identity service's GetCredentialsForIdentity action: a plain JSON 1.1 POST (no signature,
// no bearer token, the normal TLS checks) that trades an identity token for temporary storage
// credentials. The request runs on the main thread like any web request.

#include <map>
#include <string>
#include <string_view>

#include "engine/cloud/Credentials.h"
#include "engine/core/Result.h"
#include "engine/net/WebRequest.h"

namespace engine::cloud {

/// The request: POST to `endpoint` (the service's root "/") with body {"IdentityId": ...,
/// "Logins": {provider: token}} ("Logins" left out when empty) and the action's four headers.
net::WebRequestDef CredentialsForIdentityRequest(std::string endpoint, const std::string& identityId,
                                                 const std::map<std::string, std::string>& logins);

/// The credentials of the reply's "Credentials" (AccessKeyId, SecretKey, SessionToken); the other
/// members, "Expiration" (whole or fractional seconds) among them, are not read.
Result<Credentials> ParseCredentialsReply(std::string_view json);

}  // namespace engine::cloud
