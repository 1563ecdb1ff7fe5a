#pragma once
// The cloud parameters as a plain settings record: developer credentials, the identity pool and the
// storage bucket. Nothing in the system reads it; it is kept for the services' samples. No key is
// compiled in: every value comes from the settings.

#include <optional>
#include <string>

#include "engine/cloud/Credentials.h"
#include "engine/cloud/Regions.h"

namespace VelmoraNet::AWS {

struct AWSParameters {
    struct DeveloperCredentials {
        std::string m_AccessKey;
        std::string m_SecretAccessKey;  ///< a secret: never logged
        std::string m_ProfileName = "default";

        /// The pair as basic credentials (no session token).
        engine::cloud::Credentials BasicCredentials() const { return {m_AccessKey, m_SecretAccessKey, ""}; }
        /// Our client has no shared credential file: the pair is kept, in memory only, as the
        /// basic credentials of the profile. Nothing is written to disk.
        void WriteProfile(const engine::cloud::Region& region);
        const std::optional<engine::cloud::Credentials>& ProfileCredentials() const { return m_Profile; }

    private:
        std::optional<engine::cloud::Credentials> m_Profile;
    };
    struct Cognito {
        std::string TokenIssuer;
        std::string m_IdentityPoolName;
        std::string m_IdentityPoolId;
        std::string m_Region = "us-east-1";
        std::optional<engine::cloud::Region> Region() const { return engine::cloud::FindRegion(m_Region); }
    };
    struct S3 {
        std::string m_BucketName;
        std::string m_GameFolder;
        std::string m_Region = "eu-west-3";
        std::optional<engine::cloud::Region> Region() const { return engine::cloud::FindRegion(m_Region); }
    };

    DeveloperCredentials developerCredentials;
    Cognito cognito;
    S3 s3;
};

}  // namespace VelmoraNet::AWS
