#pragma once
// Fetching bundles: through the cache by content hash, or afresh without it (the manifest).
//
//   auto req = BundleRequest::Download(folder + "scenarios", "scenarios",
//   *manifest.GetAssetBundleHash("scenarios")); co_await req; if (req->bundle()) Use(req->bundle());  else
//   Log::Error("... " + req->error());
//
// A download through the cache uses a stored copy of (name, hash) without the network; otherwise
// it downloads, and the bytes must match the hash and be a valid bundle of that name before they
// are stored and handed out. A failed request stores nothing and removes nothing. Requests are
// done on a later frame, never inside the call. Main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Enums.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/AsyncOperation.h"
#include "engine/net/WebRequest.h"

namespace engine::bundles {

/// Network settings of bundle downloads; members carry their defaults.
struct BundleFetchOptions {
    /// Whole download, in seconds; 0 waits as long as data keeps coming.
    float timeoutSeconds = 0.0f;
    /// Fails a download that gets no byte for this long, in seconds (whole seconds).
    float stallSeconds = 30.0f;
    /// PEM certificates to trust in place of the system's (test servers).
    std::filesystem::path caFile;
};

enum class BundleError {
    None = 0,
    Refused = 1,       ///< a bad name, hash or address; nothing was fetched
    Network = 2,       ///< the download failed: no connection, an error status, a time-out (see webResult)
    HashMismatch = 3,  ///< the bytes are not the ones the manifest names
    NotABundle = 4,    ///< the bytes are no valid bundle of the requested name
    Cache = 5,         ///< the cached copy could not be read or is damaged
};
inline constexpr assets::EnumEntry<BundleError> kBundleErrorNames[] = {
    {"None", BundleError::None},         {"Refused", BundleError::Refused},       {"Network", BundleError::Network},
    {"HashMismatch", BundleError::HashMismatch}, {"NotABundle", BundleError::NotABundle}, {"Cache", BundleError::Cache}};
constexpr assets::EnumTable<BundleError> DescribeEnum(BundleError) { return {"BundleError", kBundleErrorNames}; }
inline std::string BundleErrorName(BundleError error) { return assets::EnumName(error); }

class BundleRequest final : public AsyncOperation {
public:
    /// The largest download of the manifest bundle (content bundles: AssetBundle::kMaxBundleBytes).
    static constexpr std::uint64_t kMaxManifestBundleBytes = std::uint64_t{4} << 20;

    /// Through the cache by the manifest's content hash.
    static std::shared_ptr<BundleRequest> Download(std::string url, std::string name, std::string hash,
                                                   BundleFetchOptions options = {});
    /// Without the cache: fetched afresh and never stored (the manifest bundle); the raw bytes
    /// stay readable through bytes().
    static std::shared_ptr<BundleRequest> DownloadUncached(std::string url, std::string name,
                                                           BundleFetchOptions options = {});
    /// From the cache only; null when (name, hash) is not stored.
    static std::shared_ptr<BundleRequest> LoadFromCache(std::string name, std::string hash);

    const std::string& name() const { return name_; }
    const std::string& url() const { return url_; }

    /// The loaded bundle once done; null while running and on failure.
    const std::shared_ptr<AssetBundle>& bundle() const { return bundle_; }
    /// The raw bytes of an uncached download once done (to keep a copy of the manifest bundle);
    /// empty for requests through the cache, whose bytes live in the cache.
    std::span<const std::uint8_t> bytes() const { return bytes_; }
    BundleError errorKind() const { return errorKind_; }
    /// Why there is no bundle; empty while running and on success.
    const std::string& error() const { return error_; }
    /// The download's outcome (InProgress when the cache served it or nothing was fetched).
    net::RequestResult webResult() const { return webResult_; }
    /// The HTTP status of the download's reply; 0 when none came.
    long responseCode() const { return responseCode_; }
    /// True when the bundle came from the cache without the network.
    bool fromCache() const { return fromCache_; }
    /// In [0, 1]: the download's progress.
    float downloadProgress() const;

    /// Stops a running download; the request ends at once with a Network error. Nothing once done.
    void Abort();

private:
    BundleRequest(std::string url, std::string name, std::string hash, BundleFetchOptions options);
    /// Runs `step` at the start of the next frame unless the request is done by then.
    void Later(void (BundleRequest::*step)());
    void StartDownload();
    void OnDownloaded();
    void ServeFromCache();      // Download: a damaged copy is fetched again
    void ServeFromCacheOnly();  // LoadFromCache: a damaged copy is an error
    void ServeCached(bool downloadIfDamaged);
    Result<std::shared_ptr<AssetBundle>> Open(std::vector<std::uint8_t> bytes) const;
    void Succeed(std::shared_ptr<AssetBundle> bundle);
    void Fail(BundleError kind, std::string error);

    std::string url_, name_, hash_;  // an empty hash: not through the cache
    BundleFetchOptions options_;
    std::shared_ptr<net::WebRequest> web_;
    net::RequestResult webResult_ = net::RequestResult::InProgress;
    long responseCode_ = 0;
    std::shared_ptr<AssetBundle> bundle_;
    std::vector<std::uint8_t> bytes_;
    BundleError errorKind_ = BundleError::None;
    std::string error_;
    bool fromCache_ = false;
};

}  // namespace engine::bundles
