// The object-storage client on s3rver, after a real identity flow with the stand-in.

#include <fstream>
#include <random>

#include "engine/cloud/detail/StorageRequest.h"
#include "engine/crypto/Digest.h"
#include "tests/engine/cloud/CloudFixture.h"

namespace vortest {
namespace {

std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

std::filesystem::path WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string Md5Hex(const std::string& bytes) {
    return engine::crypto::Md5Hex(engine::crypto::AsBytes(bytes)).value();
}

class StorageTest : public CloudTest {};

TEST_F(StorageTest, PutListGetAndDeleteUnderTheIdentityPrefix) {
    const CloudIdentity me = SignIn("Wanderer", "lantern-7");
    const cloud::StorageClient client = Client(me);
    const std::string save = RandomBytes(300 * 1024 + 3, 1), log = "first line\nsecond line\n";
    const std::string prefix = me.identityId + "/";

    ASSERT_TRUE(Await(client.PutObject(me.bucket, prefix + "1/Vor_SaveGame",
                                       WriteFile(dir.path() / "save", save), {{"x-amz-meta-title", ""}}))
                    .ok());
    const auto put = Await(
        client.PutObject(me.bucket, prefix + "1/Log", WriteFile(dir.path() / "log", log), {{"slot", "1"}}));
    ASSERT_TRUE(put.ok()) << put.error.message;

    // The stored metadata, as the service hands it back: the title present and empty, the
    // prefix once.
    auto head = engine::net::WebRequest::Perform(cloud::detail::SignedStorageRequest(
        {.credentials = me.credentials,
         .region = *cloud::FindRegion(me.bucketRegion),
         .endpointOverride = store.address()},
        {.bucket = me.bucket, .key = prefix + "1/Vor_SaveGame"}, std::chrono::system_clock::now()));
    ASSERT_EQ(head->responseCode(), 200) << head->text();
    EXPECT_EQ(head->GetResponseHeader("x-amz-meta-title"), std::optional<std::string>(""));
    EXPECT_EQ(head->GetResponseHeader("x-amz-meta-x-amz-meta-title"), std::nullopt);

    const auto listed = Await(client.ListObjects(me.bucket, prefix));
    ASSERT_TRUE(listed.ok()) << listed.error.message;
    ASSERT_EQ(listed.value->size(), 2u);
    EXPECT_EQ((*listed.value)[0].key, prefix + "1/Log");
    EXPECT_EQ((*listed.value)[0].eTag, "\"" + Md5Hex(log) + "\"");
    EXPECT_EQ((*listed.value)[0].size, log.size());
    EXPECT_EQ((*listed.value)[1].key, prefix + "1/Vor_SaveGame");
    EXPECT_EQ((*listed.value)[1].eTag, "\"" + Md5Hex(save) + "\"");

    // Two gets of one key: two whole files with the object's bytes, no temporary left behind.
    const auto first = Await(client.GetObject(me.bucket, prefix + "1/Vor_SaveGame", dir.path() / "a"));
    const auto second = Await(client.GetObject(me.bucket, prefix + "1/Vor_SaveGame", dir.path() / "b"));
    ASSERT_TRUE(first.ok() && second.ok()) << first.error.message << second.error.message;
    EXPECT_EQ(vor::test::ReadFile(*first.value), save);
    EXPECT_EQ(vor::test::ReadFile(*second.value), save);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "a.part"));

    ASSERT_TRUE(Await(client.DeleteObject(me.bucket, prefix + "1/Log")).ok());
    EXPECT_TRUE(Await(client.DeleteObject(me.bucket, prefix + "1/Log")).ok()) << "a missing key is deleted";
    const auto after = Await(client.ListObjects(me.bucket, prefix));
    ASSERT_TRUE(after.ok());
    ASSERT_EQ(after.value->size(), 1u);
    EXPECT_EQ((*after.value)[0].key, prefix + "1/Vor_SaveGame");
}

TEST_F(StorageTest, AMissingKeyIsTheServicesErrorAndAUserWithoutFilesListsNothing) {
    const CloudIdentity me = SignIn("Newcomer", "candle-3");
    const cloud::StorageClient client = Client(me);
    const auto got = Await(client.GetObject(me.bucket, me.identityId + "/1/Vor_SaveGame", dir.path() / "x"));
    ASSERT_FALSE(got.ok());
    EXPECT_TRUE(got.error.fromService);
    EXPECT_EQ(got.error.message, "The specified key does not exist.");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.part"));

    const auto listed = Await(client.ListObjects(me.bucket, me.identityId + "/"));
    ASSERT_TRUE(listed.ok()) << listed.error.message;
    EXPECT_TRUE(listed.value->empty());
}

TEST_F(StorageTest, FailuresThatAreNotTheServicesSayWhy) {
    const CloudIdentity me = SignIn("Wanderer", "lantern-7");
    const cloud::StorageClient client = Client(me);
    struct Case {
        const char* what;
        engine::Task<cloud::StorageOutcome<cloud::Done>> task;
        const char* says;
    };
    const cloud::StorageClient nowhere(
        {.credentials = me.credentials, .endpointOverride = "http://10.1.2.3:9"});
    const cloud::StorageClient virtualHost({.credentials = me.credentials});
    const cloud::StorageClient withPath(
        {.credentials = me.credentials, .endpointOverride = store.address() + "/x"});
    Case cases[] = {
        {"a source file that is not there", client.PutObject(me.bucket, "k", dir.path() / "none"), "none"},
        {"plain http beyond loopback", nowhere.DeleteObject(me.bucket, "k"), "must be https://"},
        {"a bucket that cannot be a host name", virtualHost.DeleteObject("Not_A_Host", "k"),
         "not a valid bucket"},
        {"a storage address with a path", withPath.DeleteObject(me.bucket, "k"), "has a path"},
        {"a bucket that does not exist", client.DeleteObject("no-such-bucket", "k"), "bucket does not exist"},
    };
    for (Case& c : cases) {
        const auto outcome = Await(c.task);
        ASSERT_FALSE(outcome.ok()) << c.what;
        EXPECT_NE(outcome.error.message.find(c.says), std::string::npos)
            << c.what << ": " << outcome.error.message;
    }
}

}  // namespace
}  // namespace vortest
