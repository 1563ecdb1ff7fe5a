#pragma once
// A signed-in user's cloud identity, got as vor gets it: the stand-in's account service gives the
// identity, its identity service the credentials; the storage client then talks to s3rver.

#include <gtest/gtest.h>

#include <map>

#include "engine/cloud/Cloud.h"
#include "tests/support/S3rver.h"
#include "tests/tools/vor-account-standin/StandInFixture.h"

namespace vortest {

namespace cloud = engine::cloud;

struct CloudIdentity {
    std::string identityId;
    std::string bucket;
    std::string bucketRegion;
    cloud::Credentials credentials;
};

class CloudTest : public StandInTest {
protected:
    CloudTest() : StandInTest(VOR_SOURCE_DIR "/tests/tools/vor-account-standin/accounts.json") {}

    /// The identity flow for one account; fails the test when a step fails.
    CloudIdentity SignIn(const std::string& login, const std::string& password) {
        CloudIdentity identity;
        const Reply granted = Rest(net::Method::Get, "/main/v1/user/me/cognito", Token(login, password));
        EXPECT_EQ(granted.status, 200) << granted.text;
        const json data = granted.Json()["data"];
        identity.identityId = data.value("identityId", "");
        identity.bucket = data.value("s3Bucket", "");
        identity.bucketRegion = data.value("s3BucketRegion", "");
        const std::map<std::string, std::string> logins{
            {"cognito-identity.amazonaws.com", data.value("cognitoToken", "")}};
        net::WebRequestDef def = cloud::CredentialsForIdentityRequest("/", identity.identityId, logins);
        const Reply credentials = Send(std::move(def), /*pinned=*/false);
        EXPECT_EQ(credentials.status, 200) << credentials.text;
        auto parsed = cloud::ParseCredentialsReply(credentials.text);
        EXPECT_TRUE(parsed.ok()) << (parsed.ok() ? "" : parsed.error().message);
        if (parsed.ok()) identity.credentials = parsed.value();
        return identity;
    }

    cloud::StorageClient Client(const CloudIdentity& identity) const {
        return cloud::StorageClient({.credentials = identity.credentials,
                                     .region = cloud::FindRegion(identity.bucketRegion).value(),
                                     .endpointOverride = store.address()});
    }

    /// Steps frames until the task ends; gives its outcome.
    template <class T>
    T Await(const engine::Task<T>& task) {
        EXPECT_TRUE(StepUntil(world, [&] { return task.IsCompleted(); }));
        return task.Result();
    }

    vor::test::S3rver store{{"vor-saves", "vor-prod-saves-prod"}};
};

}  // namespace vortest
