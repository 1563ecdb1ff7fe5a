/*
 * Turns a signed-in user's identity into a working storage client, then runs storage calls with
 * it. Init asks the account service for the identity, OnIdentity stores the reply and starts the
 * credentials routine, and that routine creates the client. Upload, download, delete and list all
 * go through Start and Watch, which log the outcome and set the task's shared flag. Replies can
 * arrive after the object is gone, so they reach it through the Alive block, whose pointer the
 * destructor clears.
 */
#include "services/account/AWS/AWSConfiguration.h"

#include <array>
#include <stdexcept>

#include "engine/cloud/Identity.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Random.h"
#include "engine/net/WebRequest.h"
#include "services/account/AWS/AWSCognitoAuthEndpoint.h"
#include "services/account/Network/OAuthGate.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/VelmLogger.h"

namespace VelmoraNet::AWS {

namespace {

using Foundation::VelmLogger;
namespace cloud = engine::cloud;

// The static inside the function is built on first use, so it is ready whatever the order of
// static initialisation. The reference lets SetSettings replace the contents in place.
AWSSettings& CurrentSettings() {
    static AWSSettings settings;
    return settings;
}

void LogDebug(const std::string& message) {
    VelmLogger::Debug(AWSConfiguration::_debugModuleName, message);
}
void LogError(const std::string& message) {
    VelmLogger::Error(AWSConfiguration::_debugModuleName, message);
}

// The two log lines of a failed storage call, from the error's message.
struct FailureLines {
    // The first line is for errors the service itself reported, the second for other failures,
    // exceptions included.
    std::function<std::string(const std::string&)> service;
    std::function<std::string(const std::string&)> unknown;
};

// A new file name of 32 hexadecimal digits.
std::string RandomFileName() {
    std::array<std::uint8_t, 16> bytes{};
    // A failed fill throws, so no name is ever built from the zeroed buffer. 16 bytes at two
    // digits each give the 32 digits.
    if (auto filled = engine::crypto::FillRandom(bytes); !filled)
        throw std::runtime_error("no random file name: " + filled.error());
    return engine::crypto::ToHex(bytes);
}

}  // namespace

// The friend through which this file's helpers reach the private flag; callers of AWSTask can only
// read it.
struct AWSTaskAccess {
    static std::shared_ptr<bool> Completed(AWSTask& task) { return task.completed_; }
};

// Watches a storage task: once it has ended, on the main thread, logs its failure or runs
// `onSuccess` (its log line and the caller's callback), then marks the call completed.
template <class T>
static AWSTaskPtr Watch(engine::Task<cloud::StorageOutcome<T>> task, FailureLines lines,
                        std::function<void(T&)> onSuccess) {
    auto watched = std::make_shared<AWSTask>();
    // The completion handler shares the flag and not the task object, so the caller may drop its
    // task while the transfer is still running.
    auto completed = AWSTaskAccess::Completed(*watched);
    task.operation()->completed.Add([task, completed, lines = std::move(lines),
                                     onSuccess = std::move(onSuccess)](engine::AsyncOperation&) {
        task.Wait();  // the completion is handed over just before the task's own flag is set
        cloud::StorageOutcome<T> outcome = task.Result();
        try {
            if (!outcome.ok()) {
                LogError(outcome.error.fromService ? lines.service(outcome.error.message)
                                                   : lines.unknown(outcome.error.message));
            } else {
                onSuccess(*outcome.value);
            }
        } catch (const std::exception& e) {
            // This also catches what the caller's callback throws, so the flag below is still set
            // and a polling caller does not wait forever.
            LogError(lines.unknown(e.what()));
        }
        *completed = true;
    });
    return watched;
}

// Starts a storage call on the client; a call that cannot start (no client, a bad argument) logs
// as an "Unknown encountered" case and gives a task that is already completed.
template <class T>
static AWSTaskPtr Start(
    const cloud::StorageClient* client, FailureLines lines,
    const std::function<engine::Task<cloud::StorageOutcome<T>>(const cloud::StorageClient&)>& start,
    std::function<void(T&)> onSuccess) {
    try {
        if (!client)
            throw std::logic_error("The storage client does not exist (not created yet, or disposed)");
        // The start function runs before this call returns, which is why the callers' start
        // lambdas may capture locals by reference. The success function runs later and has to own
        // what it uses.
        return Watch<T>(start(*client), std::move(lines), std::move(onSuccess));
    } catch (const std::exception& e) {
        LogError(lines.unknown(e.what()));
    }
    // The poller sees this task as ended on its first look; the success function is not run.
    auto done = std::make_shared<AWSTask>();
    *AWSTaskAccess::Completed(*done) = true;
    return done;
}

void AWSConfiguration::SetSettings(AWSSettings settings) {
    CurrentSettings() = std::move(settings);
}
const AWSSettings& AWSConfiguration::Settings() {
    return CurrentSettings();
}

AWSConfiguration::AWSConfiguration() : alive_(std::make_shared<Alive>(Alive{this})) {}

AWSConfiguration::~AWSConfiguration() {
    // Cleared before the abort, so a completion that runs during it or later finds null and leaves
    // the half-destroyed object alone.
    alive_->self = nullptr;
    if (m_AmazonAuthEndpoint) m_AmazonAuthEndpoint->Abort();
}

std::optional<cloud::Region> AWSConfiguration::S3BucketRegion() const {
    // Empty when the stored name is not a known region, for instance before the identity reply has
    // arrived.
    return cloud::FindRegion(m_S3BucketRegionName);
}

void AWSConfiguration::Init(int userId) {
    // The identity-service client is never created here (credentials come by the request below).
    auto* root = Foundation::CoreApplication::Instance();
    // The gate is null when there is no services root or when its token gate is of another type;
    // the endpoint is then built with a null gate.
    auto* gate = root ? dynamic_cast<Network::OAuthGate*>(root->tokenGate()) : nullptr;
    try {
        m_AmazonAuthEndpoint = std::make_shared<AWSCognitoAuthEndpoint>(gate);
    } catch (const std::exception& e) {
        LogError(e.what());
        return;
    }
    // A weak pointer, so the waiting callback does not prolong the block's life. It checks both
    // that the block still exists and that its pointer is not cleared.
    std::weak_ptr<Alive> alive = alive_;
    m_AmazonAuthEndpoint->Execute(
        [alive, userId](std::optional<AWSCognitoAuthDataJson> reply, Network::WebErrorPtr error) {
            if (auto a = alive.lock(); a && a->self) a->self->OnIdentity(userId, reply, error);
        });
}

void AWSConfiguration::OnIdentity(int userId, const std::optional<AWSCognitoAuthDataJson>& reply,
                                  const Network::WebErrorPtr& error) {
    LogDebug("Requesting Cognito identity from backend for user '" + std::to_string(userId) + "'");
    if (error || !reply) {
        LogError(error ? error->error : "the cloud identity reply is missing");
        // The request is over, so the endpoint is released and the destructor has nothing to
        // abort.
        m_AmazonAuthEndpoint.reset();
        return;
    }
    try {
        m_IdentityId = reply->data.identityId;
        m_CognitoToken = reply->data.cognitoToken;
        m_IdentityPoolId = reply->data.identityPoolId;
        // After each replacement the loop below resumes four characters on, just past the inserted
        // "prod": "dev-a-dev" becomes "prod-a-prod".
        m_S3BucketName = reply->data.s3Bucket;
        m_S3BucketRegionName = reply->data.s3BucketRegion;
        // The service relies on it: every "dev" of the bucket's name becomes "prod".
        for (std::size_t at = m_S3BucketName.find("dev"); at != std::string::npos;
             at = m_S3BucketName.find("dev", at + 4))
            m_S3BucketName.replace(at, 3, "prod");
        LogDebug("Cognito identity granted to user '" + std::to_string(userId) + "'");

        // The region is the part before the first colon: "us-east-1:abc" gives "us-east-1".
        // Without a colon the exception skips the credentials request, while the identity fields
        // set above keep their new values.
        const std::size_t colon = m_IdentityPoolId.find(':');
        if (colon == std::string::npos)
            throw std::invalid_argument("The identity pool id '" + m_IdentityPoolId + "' has no region part");
        // The pool's region only has to be one; the credentials always come from the configured service.
        if (m_UseManualRequest && cloud::FindRegion(m_IdentityPoolId.substr(0, colon))) {
            // One login entry, mapping the provider's name to the token just received.
            std::map<std::string, std::string> logins{{Settings().CognitoTokenIssuer, m_CognitoToken}};
            Foundation::CoreApplication::ExecuteCoroutine(
                ManualGetCredentialsForIdentityCo(alive_, m_IdentityId, std::move(logins)), true);
        }
    } catch (const std::exception& e) {
        LogError(e.what());
    }
    m_AmazonAuthEndpoint.reset();
}

// Static, with its parameters taken by value: they live in the coroutine's frame across the wait,
// when the object and the caller's variables may already be gone. Sharing the Alive block keeps
// the block alive but not the object.
engine::Routine AWSConfiguration::ManualGetCredentialsForIdentityCo(
    std::shared_ptr<Alive> alive, std::string identityId, std::map<std::string, std::string> logins) {
    engine::net::WebRequestDef def =
        cloud::CredentialsForIdentityRequest(Settings().CognitoPostEndpointURL, identityId, logins);
    def.caFile = Settings().CaFile;
    def.timeoutSeconds = 30;
    auto request = engine::net::WebRequest::Send(std::move(def));
    co_await request;
    // Read only after the wait, because the object may have been destroyed in the meantime.
    AWSConfiguration* self = alive->self;
    if (!self || self->m_Disposed) co_return;  // a disposed object never gets a client again
    // From here on a failure only logs a warning and ends the routine. If no client existed
    // before, there is still none, and storage calls complete at once with an error line.
    if (request->result() != engine::net::RequestResult::Success) {
        engine::Log::Warning(request->error());
        co_return;
    }
    auto reply = ManualGetCredentialsForIdentityResponse::FromJson(request->text());
    if (!reply) {
        engine::Log::Warning(reply.error().message);
        co_return;
    }
    self->m_IdentityCredentials = {reply->Credentials.AccessKeyId, reply->Credentials.SecretKey,
                                   reply->Credentials.SessionToken};
    if (!self->m_S3Client) {
        // This is the bucket's region from the identity reply, which need not be the region named
        // in the pool id.
        const auto region = self->S3BucketRegion();
        if (!region) {
            engine::Log::Warning("'" + self->m_S3BucketRegionName + "' is not a storage region");
            co_return;
        }
        self->m_S3Client = std::make_unique<cloud::StorageClient>(
            cloud::StorageClientDef{.credentials = self->m_IdentityCredentials,
                                    .region = *region,
                                    .endpointOverride = Settings().StorageEndpointOverride,
                                    .caFile = Settings().CaFile});
    }
    // Set with no wait after the client's creation, so a download that finds a client also finds
    // its directory.
    self->tempDownloadDirectory = engine::Application::persistentDataPath();
    LogDebug("S3 client has been created successfully");
}

void AWSConfiguration::Dispose() {
    // The flag matters when the credentials request is still under way: the routine sees it on
    // resuming and stops before making a client. An identity request in flight is not aborted
    // here.
    m_Disposed = true;
    // No identity-service client is ever made, so only the storage client goes.
    m_S3Client.reset();
}

AWSTaskPtr AWSConfiguration::UploadObjectToS3Async(
    std::string pathToSrcFile, std::string pathToDestFile, std::function<void()> onComplete,
    std::vector<std::pair<std::string, std::string>> metaData) {
    // The object key is the identity, a slash and the given path: identity "abc" and "saves/1.dat"
    // give "abc/saves/1.dat". The success lambda copies the identity, since this object may have
    // changed or gone by the time the transfer ends.
    return Start<cloud::Done>(
        m_S3Client.get(),
        {[](const std::string& m) {
             return "Error encountered on server. Message:'" + m + "' when writing an object";
         },
         [](const std::string& m) {
             return "Unknown encountered on server. Message:'" + m + "' when writing an object";
         }},
        [&](const cloud::StorageClient& client) {
            return client.PutObject(m_S3BucketName, m_IdentityId + "/" + pathToDestFile, pathToSrcFile,
                                    std::move(metaData));
        },
        [id = m_IdentityId, pathToSrcFile, onComplete = std::move(onComplete)](cloud::Done&) {
            LogDebug("User '" + id + "' uploaded file '" + pathToSrcFile + "' on server");
            if (onComplete) onComplete();
        });
}

AWSTaskPtr AWSConfiguration::DownloadObjectFromS3Async(std::string pathToFile,
                                                       std::function<void(std::string)> onComplete) {
    return Start<std::filesystem::path>(
        m_S3Client.get(),
        {[](const std::string& m) {
             return "Error encountered ***. Message:'" + m + "' when reading object";
         },
         [](const std::string& m) {
             return "Unknown encountered on server. Message:'" + m + "' when reading object";
         }},
        [&](const cloud::StorageClient& client) {
            // A fresh random name for each download keeps two downloads of the same object from
            // writing to one local file.
            const std::filesystem::path local = tempDownloadDirectory / RandomFileName();
            std::error_code ignored;
            // With the error code passed in, a removal that fails does not throw and the download
            // goes ahead.
            std::filesystem::remove(local, ignored);
            return client.GetObject(m_S3BucketName, m_IdentityId + "/" + pathToFile, local);
        },
        [id = m_IdentityId, pathToFile, onComplete = std::move(onComplete)](std::filesystem::path& file) {
            LogDebug("User '" + id + "' downloaded file '" + pathToFile +
                     "' from server. File was saved at '" + file.string() + "'");
            // The callback gets the local path, not the contents. The file is left in place
            // afterwards, so its removal is up to the receiver.
            if (onComplete) onComplete(file.string());
        });
}

AWSTaskPtr AWSConfiguration::DeleteObjectFromS3Async(std::string pathToFile,
                                                     std::function<void()> onComplete) {
    // The path is relative to the user's own prefix, as for uploads, so the same string that
    // stored an object deletes it.
    return Start<cloud::Done>(
        m_S3Client.get(),
        {[](const std::string& m) {
             return "Error encountered ***. Message:'" + m + "' when deleting object";
         },
         [](const std::string& m) {
             return "Unknown encountered on server. Message:'" + m + "' when deleting object";
         }},
        [&](const cloud::StorageClient& client) {
            return client.DeleteObject(m_S3BucketName, m_IdentityId + "/" + pathToFile);
        },
        [id = m_IdentityId, pathToFile, onComplete = std::move(onComplete)](cloud::Done&) {
            LogDebug("User '" + id + "' deleted file '" + pathToFile + "' from server.");
            if (onComplete) onComplete();
        });
}

AWSTaskPtr AWSConfiguration::ListObjectsFromS3Async(
    std::function<void(std::vector<cloud::ObjectSummary>)> onComplete) {
    // Built up front and copied into both failure lines, so they name the identity and bucket as
    // they were when the call was made.
    const std::string tail =
        "' when user '" + m_IdentityId + "' listed files from bucket '" + m_S3BucketName + "'";
    return Start<std::vector<cloud::ObjectSummary>>(
        m_S3Client.get(),
        {[tail](const std::string& m) { return "Error encountered ***. Message:'" + m + tail; },
         [tail](const std::string& m) { return "Unknown encountered on server. Message:'" + m + tail; }},
        [&](const cloud::StorageClient& client) {
            // The closing slash keeps the listing to this identity: "abc/" does not match keys
            // that begin with "abcd/".
            return client.ListObjects(m_S3BucketName, m_IdentityId + "/");
        },
        [id = m_IdentityId, bucket = m_S3BucketName,
         onComplete = std::move(onComplete)](std::vector<cloud::ObjectSummary>& objects) {
            LogDebug("User '" + id + "' requested listing of files of bucket '" + bucket + "' from server.");
            // The list is moved out to the callback, since the outcome that held it is not read
            // again.
            if (onComplete) onComplete(std::move(objects));
        });
}

void AWSConfiguration::WriteProfile(const cloud::Region&, const std::string& accessKey,
                                    const std::string& secretKey, const std::string&) {
    // The region and profile name are ignored and the session token stays empty. A later call
    // replaces the pair.
    m_ProfileCredentials = cloud::Credentials{accessKey, secretKey, ""};
}

}  // namespace VelmoraNet::AWS
