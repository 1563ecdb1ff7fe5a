// The cloud identity after a real sign-in: the stand-in's account and identity services, then the
// storage calls on s3rver.

#include <fstream>

#include "engine/core/Application.h"
#include "engine/crypto/Digest.h"
#include "services/account/AWS/AWSConfiguration.h"
#include "tests/services/account/CloudFixture.h"

namespace account_test {
namespace {

using AWSConfigurationTest = CloudTest;

// Signs in through the fixture, obtains a cloud identity and uses it for storage calls, with a
// failure injected or the client missing in the later tests. The storage calls return a task that
// the test waits on, and a result reaches the test only through the callback. When a call fails,
// the task still completes, the reason goes to the log and the callback is not run. Tests
// therefore check the task, the callback and the log separately, and clear the log before a line
// that could already be there.
TEST_F(AWSConfigurationTest, StorageCallsWorkUnderTheIdentityAndCallBackOnTheMainThread) {
    AWSConfiguration* me = Identity();
    ASSERT_NE(me, nullptr);
    EXPECT_TRUE(services.log().Contains("S3 client has been created successfully"));
    const auto source = dir.path() / "Vor_SaveGame";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and is whole before the upload reads it.
    std::ofstream(source, std::ios::binary) << std::string(5000, 's');

    int uploaded = 0;
    auto put = me->UploadObjectToS3Async(source.string(), "1/Vor_SaveGame", [&] { ++uploaded; },
                                         {{"x-amz-meta-title", ""}});
    ASSERT_TRUE(Wait(put));
    EXPECT_EQ(uploaded, 1) << "the callback has run once the task reads completed";
    EXPECT_TRUE(services.log().Contains("User '" + me->IdentityId() + "' uploaded file '" + source.string() +
                                        "' on server"));

    std::vector<engine::cloud::ObjectSummary> listed;
    ASSERT_TRUE(Wait(me->ListObjectsFromS3Async([&](auto objects) { listed = std::move(objects); })));
    ASSERT_EQ(listed.size(), 1u);
    // The caller passes a key without an owner; the identity's id is put in front, which keeps the
    // files of each user under a prefix of their own.
    EXPECT_EQ(listed[0].key, me->IdentityId() + "/1/Vor_SaveGame");
    // For an object uploaded in one part, the ETag is the MD5 of its bytes in quotes, so this
    // proves the content without a download.
    EXPECT_EQ(listed[0].eTag,
              "\"" + engine::crypto::Md5Hex(engine::crypto::AsBytes(std::string(5000, 's'))).value() + "\"");

    std::vector<std::string> files;
    auto first = me->DownloadObjectFromS3Async("1/Vor_SaveGame", [&](std::string f) { files.push_back(f); });
    // Started before the first download is awaited. Both fetch the same key, so each needs a file
    // name of its own or they would overwrite each other.
    auto second = me->DownloadObjectFromS3Async("1/Vor_SaveGame", [&](std::string f) { files.push_back(f); });
    ASSERT_TRUE(Wait(first) && Wait(second));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_NE(files[0], files[1]);
    for (const auto& f : files) {
        EXPECT_EQ(std::filesystem::path(f).parent_path(), dir.path());
        EXPECT_EQ(vor::test::ReadFile(f), std::string(5000, 's'));
    }

    int deleted = 0;
    ASSERT_TRUE(Wait(me->DeleteObjectFromS3Async("1/Vor_SaveGame", [&] { ++deleted; })));
    EXPECT_EQ(deleted, 1);

    bool called = false;
    // The object was deleted just above. A missing key counts as a failure: the task completes,
    // but the caller gets no file name.
    auto missing = me->DownloadObjectFromS3Async("1/Vor_SaveGame", [&](std::string) { called = true; });
    ASSERT_TRUE(Wait(missing));
    EXPECT_FALSE(called);
    EXPECT_TRUE(services.log().Contains(
        "Error encountered ***. Message:'The specified key does not exist.' when reading object"));

    // No credential of the identity in any line.
    for (const std::string& secret :
         {me->CognitoToken(), me->IdentityCredentials().secretKey, me->IdentityCredentials().sessionToken}) {
        // The search below proves something only if there is a value to look for.
        ASSERT_FALSE(secret.empty());
        EXPECT_FALSE(services.log().Contains(secret));
    }
}

TEST_F(AWSConfigurationTest, ABucketNamedDevTwiceBecomesProdAndAnyPoolRegionAsksTheConfiguredService) {
    // Drifter's pool is in eu-west-1, the bucket "vor-dev-saves-dev" in eu-west-3.
    AWSConfiguration* drifter = Identity(kDrifter);
    ASSERT_NE(drifter, nullptr);
    // Both occurrences of "dev" are replaced: "vor-dev-saves-dev" becomes "vor-prod-saves-prod".
    EXPECT_EQ(drifter->S3BucketName(), "vor-prod-saves-prod");
    EXPECT_EQ(drifter->IdentityPoolId().substr(0, 10), "eu-west-1:");
    // The request for credentials reached the configured service, although the pool names a region
    // of its own.
    EXPECT_EQ(RecordOf("POST", "/").size(), 1u);
    // Starts with one entry on purpose: the list can only become empty if the callback ran and
    // delivered an empty result.
    std::vector<engine::cloud::ObjectSummary> listed{{}};
    ASSERT_TRUE(Wait(drifter->ListObjectsFromS3Async([&](auto objects) { listed = std::move(objects); })));
    EXPECT_TRUE(listed.empty()) << "a user without files lists nothing";
}

TEST_F(AWSConfigurationTest, IdentityFailuresLeaveNoClient) {
    // A reply complete in every field, whose only flaw is a pool id without the "region:" part in
    // front. The failure must therefore come from reading the id and not from a missing value.
    const json noRegion{{"error", false},
                        {"status", 200},
                        {"data",
                         {{"identityId", "x"},
                          {"cognitoToken", "t"},
                          {"expirationTime", 60},
                          {"identityPoolId", "no-region-part"},
                          {"s3Bucket", "vor-saves"},
                          {"s3BucketRegion", "us-east-1"}}}};
    struct Case {
        const char* what;
        json fault;
        const char* logged;
        // Whether the identity's fields are filled although no client exists. They come with the
        // account reply, so they are set when a later step fails and empty when that reply itself
        // fails.
        bool identitySet;
    };
    const Case cases[] = {
        {"the account reply fails",
         {{"route", "/main/v1/user/me/cognito"}, {"kind", "status"}, {"status", 500}, {"error", "API000"}},
         "[AWS_Configuration] API000",
         false},
        {"a pool id without a region part",
         {{"route", "/main/v1/user/me/cognito"}, {"kind", "body"}, {"body", noRegion.dump()}},
         "[AWS_Configuration] The identity pool id 'no-region-part' has no region part",
         true},
        {"credentials answered 403",
         {{"route", "/"},
          {"method", "POST"},
          {"kind", "status"},
          {"status", 403},
          {"error", "NotAuthorizedException"}},
         "HTTP 403",
         true},
    };
    ASSERT_NE(Identity(), nullptr);  // signed in: the identity request carries the private token
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fault is in place before InitAWS sends its first request; otherwise the request
        // could be answered normally.
        ASSERT_EQ(Control("POST", "/faults", c.fault), 204);
        services.log().Clear();
        services.root->InitAWS(101);
        ASSERT_TRUE(StepUntil([&] { return services.log().Contains(c.logged); })) << c.what << Dump();
        // Some further steps after the logged error, so a client created late would still be
        // noticed.
        services.StepRealtime(20);
        ASSERT_NE(aws(), nullptr);
        EXPECT_FALSE(aws()->IsS3ClientInitialized());
        // All five fields are tested together. In the first case they must be empty even though an
        // earlier sign-in had filled them, so values of the old identity are not carried over.
        EXPECT_EQ(!aws()->IdentityId().empty() && !aws()->S3BucketName().empty() &&
                      !aws()->S3BucketRegionName().empty() && !aws()->IdentityPoolId().empty() &&
                      !aws()->CognitoToken().empty(),
                  c.identitySet);
        // Removed before the next case, so each one meets only its own fault.
        ASSERT_EQ(Control("DELETE", "/faults"), 204);
    }
}

TEST_F(AWSConfigurationTest, AStorageCallWithoutAClientLogsAndCompletesWithoutCallingBack) {
    // Never given an identity, so there is no client to send the upload. The task is already
    // completed on return and nothing has to be stepped.
    AWSConfiguration fresh;
    bool called = false;
    auto put = fresh.UploadObjectToS3Async("x", "1/Log", [&] { called = true; }, {});
    EXPECT_TRUE(put->IsCompleted());
    EXPECT_TRUE(services.log().Contains("Unknown encountered on server. Message:'"));
    EXPECT_TRUE(services.log().Contains("' when writing an object"));

    AWSConfiguration* me = Identity();
    ASSERT_NE(me, nullptr);
    services.root->DisposeAWS();
    services.log().Clear();
    // The identity's id is still known after the disposal and appears in the log line below; only
    // the client is gone.
    auto list = me->ListObjectsFromS3Async([&](auto) { called = true; });
    EXPECT_TRUE(list->IsCompleted());
    // A few steps give a callback queued for the main thread the chance to run, which must not
    // happen.
    services.StepRealtime(5);
    EXPECT_FALSE(called);
    EXPECT_TRUE(services.log().Contains("' when user '" + me->IdentityId() +
                                        "' listed files from bucket 'vor-saves'"));

    // Disposed while its credentials are on the way: it stays without a client.
    services.root->InitAWS(101);
    // Disposed at once, while the requests started by InitAWS are still open.
    services.root->DisposeAWS();
    // Identity() made the first such request, so the second one shows that the new start got as
    // far as asking for credentials. The answer then has 50 steps to arrive, and it must not bring
    // a client back.
    ASSERT_TRUE(StepUntil([&] { return RecordOf("POST", "/").size() == 2; }));
    services.StepRealtime(50);
    EXPECT_FALSE(aws()->IsS3ClientInitialized());
}

}  // namespace
}  // namespace account_test
