/*
 * Turns the two replies into plain records, with JSON exceptions switched off so that malformed
 * text becomes an error result. Each parser checks the outer object first, then reads the members
 * one at a time through helpers that look at the type. In the first record a missing or mistyped
 * member keeps its empty or zero default and raises no error, so a caller must check the fields it
 * depends on.
 */
#include "services/account/AWS/AWSRecords.h"

#include <nlohmann/json.hpp>

#include "engine/cloud/Identity.h"

namespace VelmoraNet::AWS {

namespace {

using nlohmann::json;

std::string Text(const json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

template <class T>
T Number(const json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_number() ? it->get<T>() : T{};
}

}  // namespace

engine::Result<AWSCognitoAuthDataJson> AWSCognitoAuthDataJson::FromJson(std::string_view text) {
    const json reply = json::parse(text, nullptr, false);
    if (!reply.is_object()) return engine::MakeError("the cloud identity reply is not a JSON object");
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_object())
        return engine::MakeError("the cloud identity reply has no data");
    AWSCognitoAuthDataJson out;
    const auto error = reply.find("error");
    out.error = error != reply.end() && error->is_boolean() && error->get<bool>();
    out.status = Number<int>(reply, "status");
    out.data.identityId = Text(*data, "identityId");
    out.data.cognitoToken = Text(*data, "cognitoToken");
    const auto expiration = data->find("expirationTime");
    // The range is checked on the wide type before narrowing: 3600 is stored, while 3000000000
    // does not fit an int and leaves 0.
    if (expiration != data->end() && expiration->is_number_integer() &&
        expiration->get<long long>() >= INT32_MIN && expiration->get<long long>() <= INT32_MAX)
        out.data.expirationTime = static_cast<int>(expiration->get<long long>());
    out.data.identityPoolId = Text(*data, "identityPoolId");
    out.data.s3Bucket = Text(*data, "s3Bucket");
    out.data.s3BucketRegion = Text(*data, "s3BucketRegion");
    return out;
}

engine::Result<ManualGetCredentialsForIdentityResponse> ManualGetCredentialsForIdentityResponse::FromJson(
    std::string_view text) {
    auto credentials = engine::cloud::ParseCredentialsReply(text);
    if (!credentials) return credentials.error();
    const json reply = json::parse(text, nullptr, false);  // an object: the parse above says so
    ManualGetCredentialsForIdentityResponse out;
    out.Credentials.AccessKeyId = credentials->accessKeyId;
    out.Credentials.SecretKey = credentials->secretKey;
    out.Credentials.SessionToken = credentials->sessionToken;
    // The const subscript cannot insert a missing key, so "Credentials" must be known to be
    // present by now. Reading a double keeps a fractional expiration.
    out.Credentials.Expiration = Number<double>(reply["Credentials"], "Expiration");
    out.IdentityId = Text(reply, "IdentityId");
    return out;
}

}  // namespace VelmoraNet::AWS
