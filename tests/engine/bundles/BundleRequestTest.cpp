// Downloads through the cache against a loopback server: what is stored, what is served from the
// cache, and a table of bad inputs that must each end in a clear error with the cache untouched.

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>

#include "engine/bundles/BundleBuilder.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleRequest.h"
#include "engine/bundles/ContentHash.h"
#include "engine/core/Files.h"
#include "tests/engine/net/LoopbackServer.h"

namespace bundles = engine::bundles;
namespace net = engine::net;

namespace {

// Equal arguments give equal bytes, since the builder is reproducible. The tests rely on this when
// they compute a hash from a second build.
std::vector<std::uint8_t> Build(const std::string& name, const std::string& asset, const std::string& text) {
    bundles::BundleBuilder builder(name);
    EXPECT_TRUE(builder.Add(asset, text).ok());
    return builder.Build().value();
}

std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Runs a loopback server beside a headless world. The server answers from the files map on its own
// threads, while the test steps the world until a request is done and then compares the outcome,
// the hit count and the cache.
class BundleRequestTest : public ::testing::Test {
protected:
    // All routes are registered before Start, so no server thread can look through them while they
    // are still being added.
    BundleRequestTest() {
        server.http().Get(R"(/files/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            // Counted before the lookup, so a request for a file that does not exist is a hit as
            // well.
            ++hits;
            std::lock_guard lock(filesLock);
            // Group 1 of the route's pattern is the file name, slashes included. A query string is
            // not part of the matched path, so 'Linux?nocache=1234' finds 'Linux'.
            auto it = files.find(req.matches[1]);
            if (it == files.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        server.http().Get(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            // The status comes from the path, so /status/500 answers 500, with an HTML body that
            // must never be taken for a bundle.
            res.status = std::stoi(req.matches[1]);
            res.set_content("<html>error page</html>", "text/html");
        });
        server.http().Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            // The hit is counted before the handler blocks, which lets a test see that its request
            // has arrived and is now waiting.
            ++hits;
            server.WaitForRelease();
            res.set_content("late", "text/plain");
        });
        server.http().Get("/moved", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            // The target is a good bundle on this same server, so a refusal can only be due to the
            // redirect leading to plain http.
            res.set_redirect(Url("scenarios"));
        });
        server.Start();
        // Both are bundle 'scenarios' with the same asset and differ only in its text, so their
        // content hashes differ as between two versions. No handler reads the vectors; the server
        // sees only the copy placed in files.
        good = Build("scenarios", "a.txt", "version two");
        old = Build("scenarios", "a.txt", "version one");
        Put("scenarios", AsText(good));
    }

    std::string Url(const std::string& file) { return server.url("/files/" + file); }

    // Requests make progress only as the world is stepped. The request is handed back so that a
    // call can be wrapped and its result kept in one line.
    std::shared_ptr<bundles::BundleRequest> Wait(std::shared_ptr<bundles::BundleRequest> request) {
        EXPECT_TRUE(vortest::StepUntil(world, [&] { return request->isDone(); }));
        return request;
    }

    engine::testing::HeadlessWorld world;
    // The server's threads read what the test writes; the socket between them is no hand-over the
    // thread checker can see. The server comes after what it reads, so it stops before that goes.
    void Put(const std::string& name, std::string bytes) {
        std::lock_guard lock(filesLock);
        files[name] = std::move(bytes);
    }
    // Guards files, which handlers read on server threads while Put writes from the test.
    std::mutex filesLock;
    std::map<std::string, std::string> files;
    // Atomic because server threads count up while the test reads.
    std::atomic<int> hits{0};
    vortest::LoopbackServer server;
    std::vector<std::uint8_t> good, old;
};

TEST_F(BundleRequestTest, DownloadIsCheckedStoredAndThenServedFromTheCache) {
    const std::string hash = bundles::ContentHash(good);
    // With nothing cached there is no request at all, just null, unlike a damaged copy, which
    // gives a request that fails.
    EXPECT_FALSE(bundles::BundleRequest::LoadFromCache("scenarios", hash));

    auto first = Wait(bundles::BundleRequest::Download(Url("scenarios"), "scenarios", hash));
    ASSERT_TRUE(first->bundle()) << first->error();
    EXPECT_FALSE(first->fromCache());
    EXPECT_EQ(first->webResult(), net::RequestResult::Success);
    EXPECT_EQ(first->responseCode(), 200);
    EXPECT_EQ(first->bundle()->LoadBytes("a").value(), "version two");
    EXPECT_TRUE(bundles::BundleCache::IsVersionCached("scenarios", hash));
    EXPECT_EQ(bundles::BundleCache::Read("scenarios", hash).value(), good);
    EXPECT_TRUE(first->bytes().empty());  // the cache holds them

    // The call is the same as the first, and the cached copy alone decides that no download takes
    // place.
    auto second = Wait(bundles::BundleRequest::Download(Url("scenarios"), "scenarios", hash));
    ASSERT_TRUE(second->bundle()) << second->error();
    EXPECT_TRUE(second->fromCache());
    auto cacheOnly = bundles::BundleRequest::LoadFromCache("scenarios", hash);
    ASSERT_TRUE(cacheOnly);
    EXPECT_FALSE(cacheOnly->isDone());  // never inside the call
    Wait(cacheOnly);
    ASSERT_TRUE(cacheOnly->bundle()) << cacheOnly->error();
    // Three requests were served but the server saw one, so the second and third really came from
    // the cache.
    EXPECT_EQ(hits.load(), 1);
}

TEST_F(BundleRequestTest, ADamagedCachedCopyIsNeverServed) {
    const std::string hash = bundles::ContentHash(good);
    ASSERT_TRUE(bundles::BundleCache::Store("scenarios", hash, good));
    const auto file = bundles::BundleCache::PathOf("scenarios", hash).value();
    // The file is overwritten behind the cache's back while its path still states the good hash.
    // Only hashing the content again on reading can reveal the damage.
    ASSERT_TRUE(engine::files::WriteFileAtomic(file, "garbage"));

    auto fromCache = Wait(bundles::BundleRequest::LoadFromCache("scenarios", hash));
    EXPECT_FALSE(fromCache->bundle());
    EXPECT_EQ(fromCache->errorKind(), bundles::BundleError::Cache);
    EXPECT_EQ(fromCache->error(), "cached bundle 'scenarios' is damaged (its hash is not " + hash + ")");

    // The damaged copy must count as absent here: the bundle is fetched again and replaces the
    // garbage, so one bad file does not block that version for good.
    auto repaired = Wait(bundles::BundleRequest::Download(Url("scenarios"), "scenarios", hash));
    ASSERT_TRUE(repaired->bundle()) << repaired->error();
    EXPECT_FALSE(repaired->fromCache());
    EXPECT_EQ(bundles::BundleCache::Read("scenarios", hash).value(), good);
}

TEST_F(BundleRequestTest, UncachedDownloadsKeepTheirBytesAndStoreNothing) {
    bundles::AssetBundleManifest manifest("0.1.0", "Linux");
    ASSERT_TRUE(manifest.Add({"scenarios", bundles::ContentHash(good), {}}).ok());
    const auto manifestBundle = bundles::BuildManifestBundle(manifest).value();
    Put("Linux", AsText(manifestBundle));
    // No hash is passed, as the manifest is what supplies the hashes for the other bundles.
    auto request = Wait(bundles::BundleRequest::DownloadUncached(Url("Linux?nocache=1234"), "Linux"));
    ASSERT_TRUE(request->bundle()) << request->error();
    EXPECT_EQ(std::vector<std::uint8_t>(request->bytes().begin(), request->bytes().end()), manifestBundle);
    auto read = request->bundle()->LoadAsset<bundles::AssetBundleManifest>("AssetBundleManifest");
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read.value()->GetAssetBundleHash("scenarios"), bundles::ContentHash(good));
    std::error_code ec;
    // Not even the cache folder may exist, which also rules out a temporary file. The error_code
    // overload reports a failed lookup without throwing.
    EXPECT_FALSE(std::filesystem::exists(bundles::BundleCache::Root(), ec));
}

TEST_F(BundleRequestTest, AbortEndsTheRequestAtOnce) {
    auto request =
        bundles::BundleRequest::Download(server.url("/hang"), "scenarios", bundles::ContentHash(good));
    // Waiting for the hit makes sure the abort meets a request in flight and not one that has yet
    // to be sent.
    ASSERT_TRUE(vortest::StepUntil(world, [&] { return hits.load() == 1; }));
    request->Abort();
    // No frame is stepped between Abort and this check, so the request must be done when Abort
    // returns.
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->errorKind(), bundles::BundleError::Network);
    EXPECT_EQ(request->webResult(), net::RequestResult::Aborted);
    // A few more frames give a late answer from the transfer the chance to arrive; it must not
    // replace the abort's error.
    world.Step(3);
    EXPECT_EQ(request->error(), "the download was aborted");
}

TEST_F(BundleRequestTest, BadInputsEndInClearErrorsAndLeaveTheCacheAlone) {
    // An older version is cached: no failure below may touch it, and none may add a file.
    const std::string oldHash = bundles::ContentHash(old);
    ASSERT_TRUE(bundles::BundleCache::Store("scenarios", oldHash, old));
    const std::string goodHash = bundles::ContentHash(good);
    const std::vector<std::uint8_t> truncated(good.begin(),
                                              good.begin() + static_cast<long>(good.size() / 2));
    Put("truncated", AsText(truncated));
    // An intact bundle with the right name but the older content, so nothing but the hash can tell
    // it apart.
    Put("other", AsText(old));
    // Here the hash given in the table matches the bytes, and only the bundle name stored inside
    // shows that it is the wrong bundle.
    Put("renamed", AsText(Build("localization/main", "a.txt", "x")));
    Put("notazip", "<html>this is not a bundle</html>");

    struct Case {
        const char* what;
        std::string url;
        std::string name;
        std::string hash;  // empty: an uncached download (the manifest)
        bundles::BundleError kind;
        std::string error;      // the whole error text; for libcurl's own texts, a fragment
        bool contacted = true;  // whether the server may see a request
    };
    // The shared beginning of the mismatch message; each case adds the hash of what the server
    // really sent.
    const std::string mismatch =
        "the download does not match the manifest's hash (expected " + goodHash + ", got ";
    // The truncated bytes appear twice to fix the order of the checks. Against the good hash they
    // are a HashMismatch; against their own hash they get past that check and fail as NotABundle.
    // The uncached manifest's message lacks 'nothing was cached', since no caching was asked for.
    const Case cases[] = {
        {"truncated bundle", Url("truncated"), "scenarios", goodHash, bundles::BundleError::HashMismatch,
         mismatch + bundles::ContentHash(truncated) + "); nothing was cached"},
        {"truncated bundle the manifest agrees with", Url("truncated"), "scenarios",
         bundles::ContentHash(truncated), bundles::BundleError::NotABundle,
         "'scenarios' is not a valid asset bundle: Not a zip archive; nothing was cached"},
        {"hash mismatch", Url("other"), "scenarios", goodHash, bundles::BundleError::HashMismatch,
         mismatch + oldHash + "); nothing was cached"},
        {"another bundle under this name", Url("renamed"), "scenarios",
         bundles::ContentHash(Build("localization/main", "a.txt", "x")), bundles::BundleError::NotABundle,
         "'scenarios' is not a valid asset bundle: it holds bundle 'localization/main'; nothing was cached"},
        {"manifest that is not one", Url("notazip"), "Linux", "", bundles::BundleError::NotABundle,
         "'Linux' is not a valid asset bundle: Not a zip archive"},
        {"name with ..", Url("scenarios"), "../scenarios", goodHash, bundles::BundleError::Refused,
         "bundle name '../scenarios' is refused: it holds '..'", false},
        {"malformed hash", Url("scenarios"), "scenarios", "1234", bundles::BundleError::Refused,
         "bundle 'scenarios' has no valid content hash ('1234')", false},
        {"plain http to another host", "http://example.org/AssetBundles/scenarios", "scenarios", goodHash,
         bundles::BundleError::Refused,
         "bundle address 'http://example.org/AssetBundles/scenarios' is refused: http:// is only for "
         "loopback hosts (use https://)",
         false},
        {"server answers 404", Url("missing"), "scenarios", goodHash, bundles::BundleError::Network,
         "HTTP 404"},
        {"server answers 500", server.url("/status/500"), "scenarios", goodHash,
         bundles::BundleError::Network, "HTTP 500"},
        {"server never answers", server.url("/hang"), "scenarios", goodHash, bundles::BundleError::Network,
         "Operation timed out after "},
        {"redirect to plain http", server.url("/moved"), "scenarios", goodHash, bundles::BundleError::Network,
         "is not followed: only https:// redirects are"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count runs on over all cases, so each one compares with its own starting value.
        const int before = hits.load();
        bundles::BundleFetchOptions options;
        options.timeoutSeconds = 0.3f;  // libcurl measures real time: keep the "never" case short
        auto request = c.hash.empty() ? bundles::BundleRequest::DownloadUncached(c.url, c.name, options)
                                      : bundles::BundleRequest::Download(c.url, c.name, c.hash, options);
        Wait(request);
        EXPECT_FALSE(request->bundle());
        EXPECT_EQ(request->errorKind(), c.kind) << bundles::BundleErrorName(request->errorKind());
        // Texts beginning with 'HTTP ' are compared whole although their kind is Network. The
        // others hold parts that vary, such as the measured time after 'Operation timed out after
        // ', so only a fragment is looked for.
        if (c.kind == bundles::BundleError::Network && c.error.find("HTTP ") != 0) {
            EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
        } else {
            EXPECT_EQ(request->error(), c.error);
        }
        // Refused inputs must fail before any connection is made. For the other cases the count is
        // not checked.
        if (!c.contacted) EXPECT_EQ(hits.load(), before);
    }
    // The older version must be the only one listed and must still read back byte for byte.
    EXPECT_EQ(bundles::BundleCache::CachedVersions("scenarios"), std::vector<std::string>{oldHash});
    EXPECT_EQ(bundles::BundleCache::Read("scenarios", oldHash).value(), old);
    // Counts regular files at every depth, since a bool adds 0 or 1. The single file expected is
    // the older version stored at the start.
    std::size_t filesInCache = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(bundles::BundleCache::Root()))
        filesInCache += entry.is_regular_file();
    EXPECT_EQ(filesInCache, 1u);  // no stray temporary or partial file either
}

}  // namespace
