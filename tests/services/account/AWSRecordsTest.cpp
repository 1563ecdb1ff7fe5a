// The identity flow's two replies.

#include <gtest/gtest.h>

#include "services/account/AWS/AWSRecords.h"

using VelmoraNet::AWS::AWSCognitoAuthDataJson;
using VelmoraNet::AWS::ManualGetCredentialsForIdentityResponse;

// Parses both replies from literal JSON text, with no network or frames. Each FromJson gives a
// result that must pass ok() before -> reads the record, hence the ASSERT ahead of the member
// checks.
TEST(AWSRecordsTest, CloudIdentityReplyGivesItsTextsOrSaysWhatIsMissing) {
    auto reply = AWSCognitoAuthDataJson::FromJson(
        R"({"error":false,"status":200,"data":{"identityId":"us-east-1:i","cognitoToken":"t","expirationTime":3600,)"
        R"("identityPoolId":"us-east-1:p","s3Bucket":"b","s3BucketRegion":"eu-west-3"}})");
    ASSERT_TRUE(reply.ok());
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->data.identityId, "us-east-1:i");
    EXPECT_EQ(reply->data.cognitoToken, "t");
    EXPECT_EQ(reply->data.expirationTime, 3600);
    EXPECT_EQ(reply->data.identityPoolId, "us-east-1:p");
    EXPECT_EQ(reply->data.s3Bucket, "b");
    EXPECT_EQ(reply->data.s3BucketRegion, "eu-west-3");
    // Unread members of odd kinds do not matter.
    EXPECT_TRUE(
        AWSCognitoAuthDataJson::FromJson(R"({"error":"x","status":"y","data":{"expirationTime":1e30}})")
            .ok());
    // Shape still counts: the reply itself and its "data" must be objects, so an array in either
    // place is refused.
    EXPECT_FALSE(AWSCognitoAuthDataJson::FromJson("[]").ok());
    EXPECT_FALSE(AWSCognitoAuthDataJson::FromJson(R"({"data":[]})").ok());
}

TEST(AWSRecordsTest, CredentialsReplyTakesAFractionalExpiration) {
    auto reply = ManualGetCredentialsForIdentityResponse::FromJson(
        R"({"Credentials":{"AccessKeyId":"A","Expiration":1767000000.5,"SecretKey":"S","SessionToken":"T"},"IdentityId":"i"})");
    ASSERT_TRUE(reply.ok());
    // The half second has to survive, so a reader that went through an integer would give
    // 1767000000 and fail here.
    EXPECT_DOUBLE_EQ(reply->Credentials.Expiration, 1767000000.5);
    EXPECT_EQ(reply->Credentials.SessionToken, "T");
    EXPECT_EQ(reply->IdentityId, "i");
    // Unlike the odd members tolerated in the other reply, an empty "Credentials" with no
    // "IdentityId" makes the whole reply fail.
    EXPECT_FALSE(ManualGetCredentialsForIdentityResponse::FromJson(R"({"Credentials":{}})").ok());
}
