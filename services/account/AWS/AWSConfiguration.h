#pragma once
// The signed-in user's cloud identity and the client of that user's object storage. The services
// root makes one after each sign-in and runs Init; the identity comes from the account service,
// the storage credentials from the identity service, then the four storage calls work under the
// key prefix IdentityId + "/". Main thread only, apart from the storage transfers themselves.
//
// Each storage call gives a task that the caller polls once a frame: the transfer runs on the
// thread pool; its log line and callback run on the main thread, and only then does the task
// read completed. A failed call logs and completes without calling back.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/cloud/Credentials.h"
#include "engine/cloud/Regions.h"
#include "engine/cloud/StorageClient.h"
#include "engine/core/Routine.h"
#include "services/account/AWS/AWSRecords.h"
#include "services/account/Network/WebError.h"
#include "services/foundation/Foundation/CoreServices.h"

namespace VelmoraNet::AWS {

class AWSCognitoAuthEndpoint;

/// The settings of the cloud identity, supplied with the build (the settings file).
struct AWSSettings {
    /// The identity service of region us-east-1 (its root path "/").
    std::string CognitoPostEndpointURL;
    /// The login-provider name under which the identity service takes the tokens it issued.
    std::string CognitoTokenIssuer;
    /// Empty: each region's own storage service. Otherwise another one, path-style (tests).
    std::string StorageEndpointOverride;
    /// PEM certificates trusted for the identity service and storage in place of the system's
    /// (test servers); empty: the system's.
    std::filesystem::path CaFile;
};

/// A storage call in flight. Completed once the call has ended and its callback, when it had one
/// to call, has run.
class AWSTask {
public:
    bool IsCompleted() const { return *completed_; }

private:
    friend struct AWSTaskAccess;
    std::shared_ptr<bool> completed_ = std::make_shared<bool>(false);
};
using AWSTaskPtr = std::shared_ptr<AWSTask>;

class AWSConfiguration final : public Foundation::CloudIdentity {
public:
    static constexpr const char* _debugModuleName = "AWS_Configuration";

    static void SetSettings(AWSSettings settings);
    static const AWSSettings& Settings();

    AWSConfiguration();
    ~AWSConfiguration() override;

    void Init(int userId) override;
    void Dispose() override;

    AWSTaskPtr UploadObjectToS3Async(std::string pathToSrcFile, std::string pathToDestFile,
                                     std::function<void()> onComplete,
                                     std::vector<std::pair<std::string, std::string>> metaData);
    AWSTaskPtr DownloadObjectFromS3Async(std::string pathToFile, std::function<void(std::string)> onComplete);
    AWSTaskPtr DeleteObjectFromS3Async(std::string pathToFile, std::function<void()> onComplete);
    AWSTaskPtr ListObjectsFromS3Async(
        std::function<void(std::vector<engine::cloud::ObjectSummary>)> onComplete);

    /// Keeps the pair in memory as the storage credentials of the profile; our client has no
    /// shared credential file, so nothing is written to disk. No caller.
    void WriteProfile(const engine::cloud::Region& region, const std::string& accessKey,
                      const std::string& secretKey, const std::string& profileName);

    const std::string& IdentityId() const { return m_IdentityId; }
    const std::string& CognitoToken() const { return m_CognitoToken; }
    const std::string& IdentityPoolId() const { return m_IdentityPoolId; }
    const std::string& S3BucketName() const { return m_S3BucketName; }
    const std::string& S3BucketRegionName() const { return m_S3BucketRegionName; }
    std::optional<engine::cloud::Region> S3BucketRegion() const;
    bool IsS3ClientInitialized() const { return m_S3Client != nullptr; }
    const std::filesystem::path& TempDownloadDirectory() const { return tempDownloadDirectory; }
    /// The identity's storage credentials (secrets: never logged).
    const engine::cloud::Credentials& IdentityCredentials() const { return m_IdentityCredentials; }

private:
    struct Alive {
        AWSConfiguration* self;
    };
    void OnIdentity(int userId, const std::optional<AWSCognitoAuthDataJson>& reply,
                    const Network::WebErrorPtr& error);
    static engine::Routine ManualGetCredentialsForIdentityCo(std::shared_ptr<Alive> alive,
                                                             std::string identityId,
                                                             std::map<std::string, std::string> logins);

    std::filesystem::path tempDownloadDirectory;
    engine::cloud::Credentials m_IdentityCredentials;
    std::shared_ptr<AWSCognitoAuthEndpoint> m_AmazonAuthEndpoint;
    std::string m_IdentityId;
    std::string m_CognitoToken;
    std::string m_IdentityPoolId;
    std::string m_S3BucketName;
    std::string m_S3BucketRegionName;
    bool m_UseManualRequest = true;
    std::unique_ptr<engine::cloud::StorageClient> m_S3Client;
    bool m_Disposed = false;
    std::optional<engine::cloud::Credentials> m_ProfileCredentials;
    std::shared_ptr<Alive> alive_;  // callbacks that outlive this object find it null
};

}  // namespace VelmoraNet::AWS
