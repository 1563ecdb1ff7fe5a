/*
 * Runs object-storage calls as tasks on the thread pool. A client method copies the definition and
 * its arguments into a lambda for Start; inside the task, Run has SignedStorageRequest build and
 * sign the request, then performs it to its end. TargetOf settles the address, which the URL and
 * the signature share. Failures end in a StorageOutcome: ErrorOf translates a finished request,
 * Start catches exceptions, and local file steps report their own errors.
 */
#include "engine/cloud/StorageClient.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

#include "engine/cloud/Signer.h"
#include "engine/cloud/detail/StorageRequest.h"
#include "engine/cloud/detail/Text.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"

namespace engine::cloud {

namespace {

constexpr std::string_view kMetaPrefix = "x-amz-meta-";

using detail::AsciiLower;

// Where requests go: the address before the path, the Host header, and the path of an object.
struct Target {
    std::string base;  // "https://bucket.s3.eu-west-3.amazonaws.com" or "http://127.0.0.1:4568"
    std::string host;
    std::string bucketPath;  // "" (bucket in the host name) or "/bucket"
};

Target TargetOf(const StorageClientDef& def, const std::string& bucket) {
    if (bucket.empty()) throw std::invalid_argument("no bucket is named");
    if (def.endpointOverride.empty()) {
        // The bucket goes in the host name, so it must be a valid one.
        const bool valid = std::all_of(bucket.begin(), bucket.end(), [](char c) {
            return std::islower(static_cast<unsigned char>(c)) ||
                   std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.';
        });
        if (!valid) throw std::invalid_argument("'" + bucket + "' is not a valid bucket name");
        const std::string host = bucket + ".s3." + def.region.systemName + ".amazonaws.com";
        return {"https://" + host, host, ""};
    }
    auto url = net::ParseUrl(def.endpointOverride);
    if (!url)
        throw std::invalid_argument("the storage address '" + def.endpointOverride +
                                    "': " + url.error().message);
    if (url->scheme != "https" && !(url->scheme == "http" && net::IsLoopbackHost(url->host)))
        throw std::invalid_argument("the storage address '" + def.endpointOverride +
                                    "' must be https:// (http:// only to a loopback address)");
    // The signed path is built from bucket and key alone, so a path in the address would have no
    // place in it.
    if (url->path != "/")
        throw std::invalid_argument("the storage address '" + def.endpointOverride + "' has a path");
    // The authority as written, less a port that is the scheme's default (libcurl leaves it out).
    const std::size_t start = def.endpointOverride.find("://") + 3;
    // With no slash after the authority, find gives npos and the huge count makes substr take the
    // rest, so the address works with or without a closing "/".
    std::string authority =
        AsciiLower(def.endpointOverride.substr(start, def.endpointOverride.find('/', start) - start));
    const std::string defaultPort = url->scheme == "https" ? ":443" : ":80";
    if (authority.ends_with(defaultPort)) authority.resize(authority.size() - defaultPort.size());
    return {url->scheme + "://" + authority, authority, "/" + UriEncode(bucket)};
}

// Signs and runs the call on this thread; gives the finished request.
net::WebRequestPtr Run(const StorageClientDef& def, detail::StorageCall call) {
    // Blocks until the transfer ends, which is why it is called from inside tasks. The clock is
    // read here, so a call that waited in the pool is signed with its sending time, not the time
    // it was queued.
    return net::WebRequest::Perform(
        detail::SignedStorageRequest(def, std::move(call), std::chrono::system_clock::now()));
}

// For a request that did not succeed. Only a ProtocolError carries the service's answer: its
// message comes first, then its code, then the bare status, as in "the service answered 503" for a
// body with neither.
StorageError ErrorOf(const net::WebRequest& request) {
    if (request.result() != net::RequestResult::ProtocolError) return {false, request.error()};
    const ServiceError service = ParseServiceError(request.text());
    if (!service.message.empty()) return {true, service.message};
    if (!service.code.empty()) return {true, service.code};
    return {true, "the service answered " + std::to_string(request.responseCode())};
}

// Runs `work` on the pool; an exception it throws becomes a failure that is not the service's.
template <class T, class F>
Task<StorageOutcome<T>> Start(F work) {
    return RunTask([work = std::move(work)]() -> StorageOutcome<T> {
        try {
            return work();
        } catch (const std::exception& e) {
            // TargetOf's refusals and the signer's digest failures arrive here, so callers find
            // them in the outcome rather than around the call.
            return {std::nullopt, {false, e.what()}};
        }
    });
}

}  // namespace

namespace detail {

net::WebRequestDef SignedStorageRequest(const StorageClientDef& def, StorageCall call,
                                        std::chrono::system_clock::time_point time) {
    const Target target = TargetOf(def, call.bucket);
    SigningInput input;
    input.method = net::MethodName(call.method);
    input.host = target.host;
    // The key keeps its slashes: path-style, bucket "media" and key "id/my log" give
    // "/media/id/my%20log". The same string goes into the URL below.
    input.canonicalPath = target.bucketPath + "/" + UriEncodePath(call.key);
    input.query = call.query;
    // Copied, because call.headers is moved into the request before Sign reads the input.
    input.headers = call.headers;
    input.payloadHash = call.payloadHash;

    net::WebRequestDef request;
    request.url = target.base + input.canonicalPath;
    // The signer runs CanonicalQuery on the same pairs, so the query sent is the query signed, in
    // the same order and encoding.
    if (!call.query.empty()) request.url += "?" + CanonicalQuery(call.query);
    request.method = call.method;
    request.headers = std::move(call.headers);
    for (net::Header& h : Sign(input, def.credentials, {def.region.systemName, "s3"}, time))
        request.headers.push_back(std::move(h));
    request.bodyFile = std::move(call.bodyFile);
    request.replyFile = std::move(call.replyFile);
    request.redirectLimit = 0;  // a signed request is valid for its own address only
    request.stallSeconds = def.stallSeconds;
    request.caFile = def.caFile;
    return request;
}

}  // namespace detail

std::string MetadataHeader(const std::string& name) {
    const std::string lower = AsciiLower(name);
    // Lower-casing first lets a prefix in capitals be recognised instead of doubled:
    // "X-Amz-Meta-Title" and "Title" both give "x-amz-meta-title".
    return lower.starts_with(kMetaPrefix) ? lower : std::string(kMetaPrefix) + lower;
}

StorageClient::StorageClient(StorageClientDef def) : def_(std::move(def)) {}

Task<StorageOutcome<std::vector<ObjectSummary>>> StorageClient::ListObjects(std::string bucket,
                                                                            std::string prefix) const {
    return Start<std::vector<ObjectSummary>>(
        [def = def_, bucket = std::move(bucket),
         prefix = std::move(prefix)]() -> StorageOutcome<std::vector<ObjectSummary>> {
            detail::StorageCall call{.bucket = bucket, .query = {{"list-type", "2"}, {"prefix", prefix}}};
            auto request = Run(def, std::move(call));
            if (request->result() != net::RequestResult::Success) return {std::nullopt, ErrorOf(*request)};
            auto objects = ParseListObjects(request->text());
            // The service reported no error here, its reply just could not be read, so fromService
            // stays false.
            if (!objects) return {std::nullopt, {false, objects.error().message}};
            return {std::move(objects).value(), {}};
        });
}

Task<StorageOutcome<std::filesystem::path>> StorageClient::GetObject(
    std::string bucket, std::string key, std::filesystem::path destination) const {
    return Start<std::filesystem::path>(
        [def = def_, bucket = std::move(bucket), key = std::move(key),
         destination = std::move(destination)]() -> StorageOutcome<std::filesystem::path> {
            std::filesystem::path part = destination;
            // Appends to the file name: "/data/Log" gives "/data/Log.part". Being in the same
            // folder, the part can be renamed into place, and a failed transfer leaves an existing
            // destination as it was.
            part += ".part";
            auto request = Run(def, {.bucket = bucket, .key = key, .replyFile = part});
            std::error_code ignored;
            if (request->result() != net::RequestResult::Success) {
                // A failure to remove the part is ignored so that the transfer's own error is the
                // one reported.
                std::filesystem::remove(part, ignored);
                return {std::nullopt, ErrorOf(*request)};
            }
            std::error_code error;
            std::filesystem::rename(part, destination, error);
            if (error) {
                std::filesystem::remove(part, ignored);
                return {std::nullopt,
                        {false,
                         "cannot move the download to '" + destination.string() + "': " + error.message()}};
            }
            return {destination, {}};
        });
}

Task<StorageOutcome<Done>> StorageClient::PutObject(std::string bucket, std::string key,
                                                    std::filesystem::path source, Metadata metadata) const {
    return Start<Done>([def = def_, bucket = std::move(bucket), key = std::move(key),
                        source = std::move(source),
                        metadata = std::move(metadata)]() -> StorageOutcome<Done> {
        detail::StorageCall call{
            .method = net::Method::Put, .bucket = bucket, .key = key, .bodyFile = source};
        // Added before Run, so that the metadata headers are signed along with the rest.
        for (const auto& [name, value] : metadata) call.headers.push_back({MetadataHeader(name), value});
        // The hash is part of the signed headers, which precede the body, so the file is read once
        // here and again for sending. It must not change in between, or the hash no longer fits
        // the bytes.
        auto hash = FileSha256(source);
        if (!hash) return {std::nullopt, {false, hash.error().message}};
        call.payloadHash = std::move(hash).value();
        auto request = Run(def, std::move(call));
        if (request->result() != net::RequestResult::Success) return {std::nullopt, ErrorOf(*request)};
        return {Done{}, {}};
    });
}

Task<StorageOutcome<Done>> StorageClient::DeleteObject(std::string bucket, std::string key) const {
    return Start<Done>(
        [def = def_, bucket = std::move(bucket), key = std::move(key)]() -> StorageOutcome<Done> {
            // The status alone does not decide: a 404 with another code, such as "NoSuchBucket",
            // stays a failure.
            auto request = Run(def, {.method = net::Method::Delete, .bucket = bucket, .key = key});
            // The service answers 204 for a key that does not exist; a "NoSuchKey" reply means the same.
            if (request->result() == net::RequestResult::Success ||
                (request->responseCode() == 404 && ParseServiceError(request->text()).code == "NoSuchKey"))
                return {Done{}, {}};
            return {std::nullopt, ErrorOf(*request)};
        });
}

}  // namespace engine::cloud
