// Reading the services' replies (the listing and error XML, the credentials JSON) and the shape of
// the credentials request.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/cloud/Identity.h"
#include "engine/cloud/StorageXml.h"

namespace cloud = engine::cloud;

TEST(RepliesTest, ListingGivesKeysTagsAndSizesOrSaysWhatIsWrong) {
    const std::string listing =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ListBucketResult><Name>b</Name><Prefix>id/</Prefix>"
        "<KeyCount>2</KeyCount><Contents><Key>id/1/Log</Key><ETag>&quot;0f&quot;</ETag><Size>12</Size></"
        "Contents>"
        "<Contents><Key>id/1/Vor_SaveGame</Key><ETag>\"ab\"</ETag><Size>0</Size></Contents></"
        "ListBucketResult>";
    auto objects = cloud::ParseListObjects(listing);
    ASSERT_TRUE(objects.ok());
    ASSERT_EQ(objects->size(), 2u);
    EXPECT_EQ((*objects)[0].key, "id/1/Log");
    EXPECT_EQ((*objects)[0].eTag, "\"0f\"");
    EXPECT_EQ((*objects)[0].size, 12u);
    EXPECT_EQ((*objects)[1].eTag, "\"ab\"");
    EXPECT_TRUE(
        cloud::ParseListObjects("<ListBucketResult><KeyCount>0</KeyCount></ListBucketResult>")->empty());

    const struct {
        const char* xml;
        const char* says;
    } bad[] = {
        {"not xml <", "not XML"},
        {"<Error><Code>AccessDenied</Code></Error>", "no ListBucketResult"},
        {"<ListBucketResult><Contents><Size>1</Size></Contents></ListBucketResult>", "no key"},
        {"<ListBucketResult><Contents><Key>k</Key><Size>-1</Size></Contents></ListBucketResult>",
         "no valid size"},
        {"<ListBucketResult><Contents><Key>k</Key><Size>99999999999999999999</Size></Contents></"
         "ListBucketResult>",
         "no valid size"},
    };
    for (const auto& b : bad) {
        auto result = cloud::ParseListObjects(b.xml);
        ASSERT_FALSE(result.ok()) << b.xml;
        EXPECT_NE(result.error().message.find(b.says), std::string::npos) << result.error().message;
    }
}

TEST(RepliesTest, ErrorReplyGivesCodeAndMessage) {
    const auto error = cloud::ParseServiceError(
        "<?xml version=\"1.0\"?><Error><Code>NoSuchKey</Code><Message>The specified key does not "
        "exist.</Message>"
        "<Key>k</Key></Error>");
    EXPECT_EQ(error.code, "NoSuchKey");
    EXPECT_EQ(error.message, "The specified key does not exist.");
    EXPECT_TRUE(cloud::ParseServiceError("<html>busy</html>").message.empty());
}

TEST(RepliesTest, CredentialsRequestCarriesExactlyTheActionsHeaders) {
    const auto def = cloud::CredentialsForIdentityRequest("https://identity.example/", "us-east-1:abc",
                                                          {{"issuer.example", "tok"}});
    EXPECT_EQ(def.method, engine::net::Method::Post);
    EXPECT_EQ(def.url, "https://identity.example/");
    ASSERT_EQ(def.headers.size(), 4u);
    const std::pair<const char*, const char*> expected[] = {
        {"content-type", "application/x-amz-json-1.1"},
        {"x-amz-target", "AWSCognitoIdentityService.GetCredentialsForIdentity"},
        {"x-amz-content-sha256", "UNSIGNED-PAYLOAD"},
        {"x-amz-user-agent", "aws-sdk-js/2.1228.0 callback"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(def.headers[i].name, expected[i].first);
        EXPECT_EQ(def.headers[i].value, expected[i].second);
    }
    EXPECT_FALSE(def.certificateCheck) << "the normal TLS checks only";
    EXPECT_EQ(nlohmann::json::parse(def.body),
              (nlohmann::json{{"IdentityId", "us-east-1:abc"}, {"Logins", {{"issuer.example", "tok"}}}}));
    EXPECT_EQ(cloud::CredentialsForIdentityRequest("https://i/", "x", {}).body, R"({"IdentityId":"x"})");
}

TEST(RepliesTest, CredentialsReplyNeedsTheThreeTextsOnly) {
    auto credentials = cloud::ParseCredentialsReply(
        R"({"Credentials":{"AccessKeyId":"A","Expiration":1767000000.5,"SecretKey":"S","SessionToken":"T"},"IdentityId":"i"})");
    ASSERT_TRUE(credentials.ok());
    EXPECT_EQ(credentials->accessKeyId, "A");
    EXPECT_EQ(credentials->secretKey, "S");
    EXPECT_EQ(credentials->sessionToken, "T");

    const struct {
        const char* json;
        const char* says;
    } bad[] = {
        {"", "not a JSON object"},
        {"[1]", "not a JSON object"},
        {R"({"Credentials":"A"})", "no Credentials"},
        {R"({"Credentials":{"AccessKeyId":"A","SecretKey":"S"}})", "no SessionToken"},
        {R"({"Credentials":{"AccessKeyId":5,"SecretKey":"S","SessionToken":"T"}})", "no AccessKeyId"},
        {R"({"Credentials":{"AccessKeyId":"A","SecretKey":"","SessionToken":"T"}})", "no SecretKey"},
    };
    for (const auto& b : bad) {
        auto result = cloud::ParseCredentialsReply(b.json);
        ASSERT_FALSE(result.ok()) << b.json;
        EXPECT_NE(result.error().message.find(b.says), std::string::npos) << result.error().message;
    }
}
