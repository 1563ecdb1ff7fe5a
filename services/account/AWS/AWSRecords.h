#pragma once
// The two JSON replies of the identity flow: the account service's cloud identity and the identity
// service's credentials. Both read outside input: a reply that is not the record gives an error.

#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace VelmoraNet::AWS {

/// The account service's reply to "/main/v1/user/me/cognito".
struct AWSCognitoAuthDataJson {
    struct Data {
        std::string identityId;
        std::string cognitoToken;  ///< a credential: never logged
        int expirationTime = 0;
        std::string identityPoolId;
        std::string s3Bucket;
        std::string s3BucketRegion;
    };
    bool error = false;
    int status = 0;
    Data data;

    static engine::Result<AWSCognitoAuthDataJson> FromJson(std::string_view text);
};

/// What is read of GetCredentialsForIdentity's reply. `Expiration` may come fractional (seconds).
struct ManualGetCredentialsForIdentityResponse {
    struct ManualCredentials {
        std::string AccessKeyId;
        double Expiration = 0;
        std::string SecretKey;     ///< a secret: never logged
        std::string SessionToken;  ///< a secret: never logged
    };
    ManualCredentials Credentials;
    std::string IdentityId;

    static engine::Result<ManualGetCredentialsForIdentityResponse> FromJson(std::string_view text);
};

}  // namespace VelmoraNet::AWS
