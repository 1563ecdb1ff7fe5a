// The cloud identity: the account service's "/main/v1/user/me/cognito" for the token's user, and
// the identity service's GetCredentialsForIdentity (JSON 1.1, POST "/"), which trades the identity
// token handed out there for storage credentials that the test object store accepts.

#include <chrono>
#include <cstdio>

#include "tools/vor-account-standin/Service.h"

namespace vor::standin {

namespace {

/// The login-provider name under which identity tokens of developer-authenticated identities go.
constexpr const char* kTokenIssuer = "cognito-identity.amazonaws.com";
constexpr const char* kTarget = "AWSCognitoIdentityService.GetCredentialsForIdentity";
constexpr const char* kPoolUuid = "7d3f5c1e-2b4a-4c6d-8e9f-0a1b2c3d4e5f";
/// The test object store (s3rver) knows only this access key id; it does not check signatures.
constexpr const char* kAccessKeyId = "S3RVER";
constexpr int kCredentialSeconds = 3600;

/// Each user's identity lives in the pool's region, under an id made from the user id.
std::string IdentityIdOf(const Account& a) {
    char uuid[40];
    std::snprintf(uuid, sizeof(uuid), "00000000-0000-4000-8000-%012d", a.userId);
    return a.cloud.poolRegion + ":" + uuid;
}

void CloudIdentity(Call& call) {
    const Account& user = *call.user;
    const std::string identityId = IdentityIdOf(user);
    const int lifetime = call.service.tokenLifetime;
    Envelope(call.res, 200,
             {{"identityId", identityId},
              {"cognitoToken", call.service.tokens.IssueIdentityToken(identityId, lifetime)},
              {"expirationTime", lifetime},
              {"identityPoolId", user.cloud.poolRegion + ":" + kPoolUuid},
              {"s3Bucket", user.cloud.bucket},
              {"s3BucketRegion", user.cloud.bucketRegion}});
}

void Refuse(Call& call, const char* type, const std::string& message) {
    ErrorReply(Family::Identity, call.res, 400, type, message);
}

void CredentialsForIdentity(Call& call) {
    const auto& req = call.req;
    if (req.get_header_value("x-amz-target") != kTarget)
        return Refuse(call, "UnknownOperationException", "x-amz-target must name " + std::string(kTarget));
    if (req.get_header_value("Content-Type") != "application/x-amz-json-1.1")
        return Refuse(call, "SerializationException", "The content type must be application/x-amz-json-1.1");
    const json body = json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("IdentityId") || !body["IdentityId"].is_string())
        return Refuse(call, "InvalidParameterException", "IdentityId is missing");
    const std::string identityId = body["IdentityId"];
    const Account* owner = nullptr;
    for (const Account& a : call.service.accounts)
        if (IdentityIdOf(a) == identityId) owner = &a;
    if (owner == nullptr)
        return Refuse(call, "ResourceNotFoundException", "No identity has the id " + identityId);
    const json* token = nullptr;
    if (body.contains("Logins") && body["Logins"].is_object() && body["Logins"].contains(kTokenIssuer))
        token = &body["Logins"][kTokenIssuer];
    if (token == nullptr || !token->is_string() ||
        !call.service.tokens.IdentityTokenValid(token->get<std::string>(), identityId))
        return Refuse(call, "NotAuthorizedException", "Invalid login token.");
    const double now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    call.res.status = 200;
    call.res.set_content(
        json{{"Credentials",
              {{"AccessKeyId", kAccessKeyId},
               {"Expiration", static_cast<double>(static_cast<long long>(now)) + kCredentialSeconds + 0.5},
               {"SecretKey", RandomHex(20)},
               {"SessionToken", RandomHex(48)}}},
             {"IdentityId", identityId}}
            .dump(),
        "application/x-amz-json-1.1");
}

}  // namespace

void AddCloudRoutes(std::vector<Route>& routes) {
    routes.push_back(
        {"GET", "/main/v1/user/me/cognito", Family::Rest, Access::Private, Body::None, CloudIdentity});
    routes.push_back({"POST", "/", Family::Identity, Access::Open, Body::Raw, CredentialsForIdentity});
}

}  // namespace vor::standin
