// The request signer: the published examples of the storage service's Signature Version 4
// documentation, and botocore (Debian's python3-botocore) signing the same requests at test time.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/cloud/Signer.h"
#include "engine/cloud/detail/StorageRequest.h"
#include "engine/crypto/Digest.h"
#include "tests/support/ExternalProgram.h"

namespace cloud = engine::cloud;
namespace net = engine::net;
using nlohmann::json;

namespace {

std::chrono::system_clock::time_point UtcTime(int year, unsigned month, unsigned day, int hour, int minute) {
    using namespace std::chrono;
    return sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}} +
           hours{hour} + minutes{minute};
}

std::string HeaderValue(const std::vector<net::Header>& headers, const std::string& name) {
    for (const auto& h : headers)
        if (h.name == name) return h.value;
    return "<none>";
}

std::string SignatureOf(const std::string& authorization) {
    return authorization.substr(authorization.rfind("Signature=") + 10);
}

const cloud::Credentials kExampleKeys{"AKIAIOSFODNN7EXAMPLE", "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY", ""};

}  // namespace

// The documentation's worked examples (bucket "examplebucket", 24 May 2013, us-east-1).
TEST(SignerTest, PublishedExamplesGiveTheirSignatures) {
    struct Case {
        const char* what;
        cloud::SigningInput input;
        const char* signature;
    };
    const Case cases[] = {
        {"get an object with a range",
         {"GET",
          "examplebucket.s3.amazonaws.com",
          "/test.txt",
          {},
          {{"Range", "bytes=0-9"}},
          std::string(cloud::kEmptyPayloadHash)},
         "f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41"},
        {"list objects",
         {"GET",
          "examplebucket.s3.amazonaws.com",
          "/",
          {{"max-keys", "2"}, {"prefix", "J"}},
          {},
          std::string(cloud::kEmptyPayloadHash)},
         "34b48302e7b5fa45bde8084f4b7868a86f0a534bc59db6670ed5711ef69dc6f7"},
    };
    for (const Case& c : cases) {
        const auto headers =
            cloud::Sign(c.input, kExampleKeys, {"us-east-1", "s3"}, UtcTime(2013, 5, 24, 0, 0));
        EXPECT_EQ(HeaderValue(headers, "x-amz-date"), "20130524T000000Z");
        EXPECT_EQ(SignatureOf(HeaderValue(headers, "Authorization")), c.signature) << c.what;
    }
}

TEST(SignerTest, EncodingKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(cloud::UriEncode("a-Z_0.~ /+=é"), "a-Z_0.~%20%2F%2B%3D%C3%A9");
    EXPECT_EQ(cloud::UriEncodePath("id/slot 1/é"), "id/slot%201/%C3%A9");
    EXPECT_EQ(cloud::CanonicalQuery({{"prefix", "a/b"}, {"list-type", "2"}}), "list-type=2&prefix=a%2Fb");
}

TEST(SignerTest, FileHashIsTheSha256OfItsBytesAndNamesAMissingFile) {
    vor::test::ScratchFolder dir;
    const std::string bytes(200 * 1024 + 7, 'v');  // more than one read
    std::ofstream(dir.path / "f", std::ios::binary) << bytes;
    auto hash = cloud::FileSha256(dir.path / "f");
    ASSERT_TRUE(hash.ok());
    EXPECT_EQ(*hash, engine::crypto::ToHex(engine::crypto::Sha256(engine::crypto::AsBytes(bytes)).value()));
    auto missing = cloud::FileSha256(dir.path / "missing");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find("missing"), std::string::npos);
}

// Each request as the storage client sends it, signed by us and by botocore at the same moment.
TEST(SignerTest, BotocoreSignsTheSameRequestsByteForByte) {
    const std::filesystem::path python = "/usr/bin/python3";
    ASSERT_TRUE(std::filesystem::exists(python))
        << "Debian's python3 is missing: run scripts/install-deps.sh";
    vor::test::ScratchFolder dir;
    const auto body = dir.path / "Vor_SaveGame";
    std::ofstream(body, std::ios::binary) << std::string(70000, '\x7f') << "end";

    const std::string endpoint = "http://127.0.0.1:4568";
    const cloud::StorageClientDef def{.credentials = {"S3RVER", "3f1c0d9e8b7a6f5e4d3c2b1a0f9e8d7c6b5a4f3e",
                                                      "FQoGZXIvYXdzEJr//////////token+/="},
                                      .region = {"eu-west-3", ""},
                                      .endpointOverride = endpoint};
    const std::string id = "eu-west-3:00000000-0000-4000-8000-000000000101";
    struct Case {
        cloud::detail::StorageCall call;
        bool withBody;
    };
    std::vector<Case> cases{
        {{.method = net::Method::Put,
          .bucket = "vor-saves",
          .key = id + "/1/Vor_SaveGame",
          .headers = {{"x-amz-meta-title", ""}, {"x-amz-meta-slot", "  one   two "}},
          .payloadHash = cloud::FileSha256(body).value()},
         true},
        {{.bucket = "vor-saves", .query = {{"list-type", "2"}, {"prefix", id + "/"}}}, false},
        {{.bucket = "vor-saves", .key = id + "/slot 1/Journal é ü.txt"}, false},
        {{.method = net::Method::Delete, .bucket = "vor-saves", .key = id + "/1/Log"}, false},
    };
    const auto time = UtcTime(2026, 12, 27, 19, 30);

    json input = json::array();
    std::vector<net::WebRequestDef> ours;
    for (const Case& c : cases) {
        json headers = json::array();
        for (const auto& h : c.call.headers) headers.push_back({h.name, h.value});
        json query = json::array();
        for (const auto& [n, v] : c.call.query) query.push_back({n, v});
        input.push_back({{"method", net::MethodName(c.call.method)},
                         {"endpoint", endpoint},
                         {"bucket", c.call.bucket},
                         {"key", c.call.key},
                         {"query", query},
                         {"headers", headers},
                         {"body_file", c.withBody ? body.string() : ""},
                         {"access_key", def.credentials.accessKeyId},
                         {"secret_key", def.credentials.secretKey},
                         {"session_token", def.credentials.sessionToken},
                         {"region", def.region.systemName},
                         {"time", "20261227T193000Z"}});
        ours.push_back(cloud::detail::SignedStorageRequest(def, c.call, time));
    }
    std::ofstream(dir.path / "cases.json") << input.dump();
    ASSERT_EQ(vor::test::RunProgram(
                  {python.string(), VOR_TEST_DATA "/botocore_sign.py", (dir.path / "cases.json").string()},
                  dir.path / "out.json"),
              0)
        << "botocore could not sign (is python3-botocore installed? scripts/install-deps.sh installs it)";
    const json theirs = json::parse(vor::test::ReadFile(dir.path / "out.json"));
    ASSERT_EQ(theirs.size(), ours.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
        EXPECT_EQ(HeaderValue(ours[i].headers, "Authorization"),
                  theirs[i]["authorization"].get<std::string>())
            << "case " << i << ": " << ours[i].url;
        EXPECT_EQ(ours[i].url, theirs[i]["url"].get<std::string>()) << "case " << i;
    }
    EXPECT_EQ(HeaderValue(ours[0].headers, "x-amz-security-token"), def.credentials.sessionToken);
    EXPECT_EQ(HeaderValue(ours[1].headers, "x-amz-content-sha256"), cloud::kEmptyPayloadHash);
}
