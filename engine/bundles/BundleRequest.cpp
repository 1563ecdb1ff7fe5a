/*
 * Carries one bundle fetch from the starting call to a loaded bundle or an error. The static
 * functions create the request and pick its route: a posted refusal, a posted cache read or a web
 * request. Bytes from the network and from the cache both pass through Open, which parses them and
 * compares the bundle's own name; the request then ends in Succeed or Fail, which set the outcome
 * before calling Complete. The steps share hash_, whose emptiness selects the uncached handling,
 * and web_, which stays null until a download starts.
 */
#include "engine/bundles/BundleRequest.h"

#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleNames.h"
#include "engine/bundles/ContentHash.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::bundles {

BundleRequest::BundleRequest(std::string url, std::string name, std::string hash, BundleFetchOptions options)
    : url_(std::move(url)), name_(std::move(name)), hash_(std::move(hash)), options_(std::move(options)) {}

// The first failed check gives the message: name, then hash, then address. The address is checked
// before the cache is asked, so a bad url is refused even when a stored copy exists.
std::shared_ptr<BundleRequest> BundleRequest::Download(std::string url, std::string name, std::string hash,
                                                       BundleFetchOptions options) {
    std::shared_ptr<BundleRequest> request(
        new BundleRequest(std::move(url), std::move(name), std::move(hash), std::move(options)));
    std::string refused;
    if (auto ok = CheckBundleName(request->name_); !ok) {
        refused = ok.error().message;
    } else if (!IsContentHash(request->hash_)) {
        refused = "bundle '" + request->name_ + "' has no valid content hash ('" + request->hash_ + "')";
    } else if (auto url = CheckServerUrl(request->url_); !url) {
        refused = url.error().message;
    }
    if (!refused.empty()) {
        // Posted instead of failed here, so the caller holds the request before it completes. The
        // captured shared pointer keeps the request alive until the post runs.
        World::Current().Post([request, refused] { request->Fail(BundleError::Refused, refused); });
    } else if (BundleCache::IsVersionCached(request->name_, request->hash_)) {
        request->Later(&BundleRequest::ServeFromCache);
    } else {
        request->StartDownload();
    }
    return request;
}

// Leaves hash_ empty, which makes OnDownloaded skip the hash comparison and the store, and keep
// the raw bytes in bytes_.
std::shared_ptr<BundleRequest> BundleRequest::DownloadUncached(std::string url, std::string name,
                                                               BundleFetchOptions options) {
    std::shared_ptr<BundleRequest> request(
        new BundleRequest(std::move(url), std::move(name), {}, std::move(options)));
    std::string refused;
    if (auto ok = CheckBundleName(request->name_); !ok) {
        refused = ok.error().message;
    } else if (auto url = CheckServerUrl(request->url_); !url) {
        refused = url.error().message;
    }
    if (!refused.empty()) {
        World::Current().Post([request, refused] { request->Fail(BundleError::Refused, refused); });
    } else {
        request->StartDownload();
    }
    return request;
}

std::shared_ptr<BundleRequest> BundleRequest::LoadFromCache(std::string name, std::string hash) {
    if (!BundleCache::IsVersionCached(name, hash)) return nullptr;
    std::shared_ptr<BundleRequest> request(new BundleRequest({}, std::move(name), std::move(hash), {}));
    request->Later(&BundleRequest::ServeFromCacheOnly);
    return request;
}

void BundleRequest::Later(void (BundleRequest::*step)()) {
    World::Current().Post([self = std::static_pointer_cast<BundleRequest>(shared_from_this()), step] {
        // Abort may have ended the request while the step was queued; running the step then would
        // complete it a second time.
        if (!self->isDone()) (self.get()->*step)();
    });
}

// A name that is itself a platform means the manifest bundle, which caps the body at 4 << 20 =
// 4,194,304 bytes.
void BundleRequest::StartDownload() {
    net::WebRequestDef def;
    def.url = url_;
    def.timeoutSeconds = options_.timeoutSeconds;
    def.stallSeconds = options_.stallSeconds;
    def.caFile = options_.caFile;
    // The manifest bundle is small; a content bundle may be as large as a bundle may be.
    def.maxBodyBytes = PlatformForAssetBundles(name_) ? kMaxManifestBundleBytes : AssetBundle::kMaxBundleBytes;
    web_ = net::WebRequest::Send(std::move(def));
    // The request owns web_, so a shared pointer in web_'s callback would form a cycle. If the
    // request is gone by then, the callback does nothing.
    std::weak_ptr<AsyncOperation> weak = weak_from_this();
    web_->completed.Add([weak](AsyncOperation&) {
        if (auto self = weak.lock()) static_cast<BundleRequest&>(*self).OnDownloaded();
    });
}

void BundleRequest::OnDownloaded() {
    if (isDone() || !web_) return;
    // Copied before the success check and before web_ is released, so webResult() and
    // responseCode() describe failed downloads too.
    webResult_ = web_->result();
    responseCode_ = web_->responseCode();
    if (webResult_ != net::RequestResult::Success) {
        Fail(BundleError::Network, web_->error());
        return;
    }
    std::vector<std::uint8_t> bytes = web_->TakeBytes();
    web_.reset();
    const bool cached = !hash_.empty();
    // The hash is compared before Open, so bytes the manifest does not name are never parsed.
    if (cached) {
        const std::string got = ContentHash(bytes);
        if (got != hash_) {
            Fail(BundleError::HashMismatch, "the download does not match the manifest's hash (expected " +
                                                hash_ + ", got " + got + "); nothing was cached");
            return;
        }
    }
    // Passes a copy, because the same bytes are still needed below for the cache or for bytes_.
    auto bundle = Open(bytes);
    if (!bundle) {
        Fail(BundleError::NotABundle, bundle.error().message + (cached ? "; nothing was cached" : ""));
        return;
    }
    if (cached) {
        // The bundle is good either way; a copy that could not be kept is fetched again next time.
        if (auto stored = BundleCache::Store(name_, hash_, bytes); !stored)
            Log::Warning(stored.error().message);
    } else {
        bytes_ = std::move(bytes);
    }
    Succeed(std::move(bundle).value());
}

void BundleRequest::ServeFromCache() {
    ServeCached(/*downloadIfDamaged=*/true);
}
void BundleRequest::ServeFromCacheOnly() {
    ServeCached(/*downloadIfDamaged=*/false);
}

// The flag matters just when the read fails: the request then either turns into a download or ends
// with a Cache error. Bytes that can be read but do not open end it in both modes.
void BundleRequest::ServeCached(bool downloadIfDamaged) {
    auto bytes = BundleCache::Read(name_, hash_);
    if (!bytes) {
        if (downloadIfDamaged) {
            StartDownload();  // a good download of the same hash replaces the damaged copy
        } else {
            Fail(BundleError::Cache, bytes.error().message);
        }
        return;
    }
    auto bundle = Open(std::move(bytes).value());
    if (!bundle) {
        Fail(BundleError::NotABundle, "cached " + bundle.error().message);
        return;
    }
    fromCache_ = true;
    Succeed(std::move(bundle).value());
}

Result<std::shared_ptr<AssetBundle>> BundleRequest::Open(std::vector<std::uint8_t> bytes) const {
    auto bundle = AssetBundle::LoadFromMemory(std::move(bytes));
    if (!bundle) return MakeError("'" + name_ + "' is " + bundle.error().message);
    // Catches a valid bundle served under the wrong name, such as one holding "localization/main"
    // where "scenarios" was asked for.
    if (bundle.value()->name() != name_)
        return MakeError("'" + name_ + "' is not a valid asset bundle: it holds bundle '" +
                         bundle.value()->name() + "'");
    return bundle;
}

float BundleRequest::downloadProgress() const {
    // A finished request reports 1 even if it failed; one still waiting for its cache step reports
    // 0.
    if (isDone()) return 1.0f;
    return web_ ? web_->downloadProgress() : 0.0f;
}

// Also ends a request whose cache step is still queued and has no web_ yet; webResult_ becomes
// Aborted then as well.
void BundleRequest::Abort() {
    if (isDone()) return;
    if (web_) web_->Abort();
    webResult_ = net::RequestResult::Aborted;
    Fail(BundleError::Network, "the download was aborted");
}

void BundleRequest::Succeed(std::shared_ptr<AssetBundle> bundle) {
    bundle_ = std::move(bundle);
    Complete();
}

void BundleRequest::Fail(BundleError kind, std::string error) {
    errorKind_ = kind;
    error_ = std::move(error);
    Complete();
}

}  // namespace engine::bundles
