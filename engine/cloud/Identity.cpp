/*
 * Builds the request that trades an identity's login tokens for storage credentials, and reads the
 * reply to it. Sending the request lies between the two and is the caller's part. Neither function
 * keeps state, and a malformed reply comes back as an error, not an exception.
 */
#include "engine/cloud/Identity.h"

#include <nlohmann/json.hpp>

namespace engine::cloud {

net::WebRequestDef CredentialsForIdentityRequest(std::string endpoint, const std::string& identityId,
                                                 const std::map<std::string, std::string>& logins) {
    nlohmann::json body{{"IdentityId", identityId}};
    if (!logins.empty()) body["Logins"] = logins;
    net::WebRequestDef def{.url = std::move(endpoint), .method = net::Method::Post};
    def.headers = {{"content-type", "application/x-amz-json-1.1"},
                   {"x-amz-target", "AWSCognitoIdentityService.GetCredentialsForIdentity"},
                   {"x-amz-content-sha256", "UNSIGNED-PAYLOAD"},
                   {"x-amz-user-agent", "aws-sdk-js/2.1228.0 callback"}};
    def.body = body.dump();
    return def;
}

Result<Credentials> ParseCredentialsReply(std::string_view json) {
    // With exceptions off, text that is not JSON parses to a discarded value, which is_object()
    // refuses just as it does an array or a number.
    const auto reply = nlohmann::json::parse(json, nullptr, false);
    if (!reply.is_object()) return MakeError("the credentials reply is not a JSON object");
    const auto found = reply.find("Credentials");
    if (found == reply.end() || !found->is_object())
        return MakeError("the credentials reply has no Credentials");
    Credentials credentials;
    const std::pair<const char*, std::string*> members[] = {{"AccessKeyId", &credentials.accessKeyId},
                                                            {"SecretKey", &credentials.secretKey},
                                                            {"SessionToken", &credentials.sessionToken}};
    // An empty string counts as missing, so a success has all three members filled. The errors
    // name the member but do not quote the reply, which may hold secrets.
    for (const auto& [name, target] : members) {
        const auto member = found->find(name);
        if (member == found->end() || !member->is_string() || member->get_ref<const std::string&>().empty())
            return MakeError(std::string("the credentials reply has no ") + name);
        *target = member->get<std::string>();
    }
    return credentials;
}

}  // namespace engine::cloud
