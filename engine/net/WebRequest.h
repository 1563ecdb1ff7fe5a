#pragma once
// engine::net::WebRequest: one HTTP(S) or file:// transfer on libcurl's multi interface, pumped
// once a frame on the main thread (in the Input phase). A request is an AsyncOperation, so a
// routine can wait for it:
//
//   net::WebRequestDef def{.url = base + "/main/v1/user/me", .method = net::Method::Get, .timeoutSeconds =
//   5}; def.headers.push_back({"Authorization", "bearer " + token}); def.certificateCheck =
//   [pins](std::span<const std::uint8_t> der) { return IsPinned(pins, der); }; auto request =
//   net::WebRequest::Send(std::move(def)); co_await request; if (request->result() ==
//   net::RequestResult::Success) Use(request->text());
//
// Main thread only. Keep the pointer while the request runs: dropping the last one aborts it
// (a handle dropped last on another thread hands the request to the main thread to end there).
// Perform() is the one exception: it runs a transfer to its end on the calling thread, for work
// that already left the main thread (the cloud-storage calls).

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine::net {

class WebForm;
namespace detail {
class Transfers;
struct TlsState;
}  // namespace detail

enum class Method { Get = 0, Post = 1, Put = 2, Patch = 3, Delete = 4 };
/// "GET", "POST", "PUT", "PATCH", "DELETE".
const char* MethodName(Method method);

enum class RequestResult {
    InProgress = 0,
    Success = 1,
    /// No connection, failed name lookup, TLS failure, refused certificate, bad request, a body past
    /// its limit, a redirect that is not followed.
    ConnectionError = 2,
    ProtocolError = 3,  ///< the server answered with a status of 400 or more (the body is kept)
    Timeout = 4,        ///< the time-out or the stall limit ran out
    Aborted = 5,        ///< Abort() was called
};
/// "InProgress", "Success", "ConnectionError", "ProtocolError", "Timeout", "Aborted".
const char* ResultName(RequestResult result);

struct Header {
    std::string name;
    std::string value;  ///< may be empty: the header is then sent as "Name:" with no value
};

/// Decides whether a TLS connection may go on. Called on the main thread inside the handshake
/// (during the frame's pump) with the server certificate (DER bytes), after the normal chain
/// check accepted it; false (or an exception) refuses it and the request fails. Host-name
/// verification stays on either way. It must not start, abort or drop requests.
using CertificateCheck = std::function<bool(std::span<const std::uint8_t> der)>;

/// What to send. Members carry their defaults.
struct WebRequestDef {
    std::string url;  ///< http://, https:// or file:// (a local file, absolute path)
    Method method = Method::Get;
    std::vector<Header> headers;
    /// The raw body (bytes). Sent for POST, PUT, PATCH and DELETE; a GET with a body is refused.
    std::string body;
    /// A file whose bytes are the body, read while sending (never held whole); `body` stays empty.
    /// POST, PUT, PATCH and DELETE only.
    std::filesystem::path bodyFile;
    /// A successful (2xx) reply body is written into this file (created or truncated) as it
    /// arrives, not held; other replies are held as usual. The caller removes the file on failure.
    std::filesystem::path replyFile;
    /// Sent as "Content-Type" with a body unless `headers` already name one.
    std::string contentType = "application/octet-stream";
    /// Whole transfer, in seconds; 0 waits for ever.
    float timeoutSeconds = 0.0f;
    /// Fails the transfer when less than one byte a second arrives for this long, in seconds
    /// (rounded up to whole seconds); 0 never does.
    float stallSeconds = 0.0f;
    /// Redirects followed at most; 0 follows none (the 3xx reply is the result; signed requests
    /// set 0). Only redirects to https:// addresses are followed, and `headers` go only to the
    /// first address's server (scheme, host and port): another server gets none of them.
    int redirectLimit = 32;
    /// The largest reply body taken, in bytes; a longer one (stated or received) fails the request.
    /// A successful reply written into `replyFile` is not held, and not limited.
    std::uint64_t maxBodyBytes = std::uint64_t{16} << 20;
    /// Empty: only the normal checks. Requests with a check must be https:// and never share a
    /// connection or a TLS session with another request, so every server they reach is checked.
    CertificateCheck certificateCheck;
    /// PEM certificates to trust in place of the system's (test servers); empty: the default.
    std::filesystem::path caFile;

    /// A form post body ("application/x-www-form-urlencoded").
    void SetForm(const WebForm& form);
    void SetBody(std::string bytes, std::string type) {
        body = std::move(bytes);
        contentType = std::move(type);
    }
};

class WebRequest final : public AsyncOperation {
public:
    /// Starts the transfer. A definition that cannot be sent (bad address or header, a GET with
    /// a body, a certificate check on a non-TLS address) gives a request that is already done with
    /// ConnectionError and an error text that says why.
    static std::shared_ptr<WebRequest> Send(WebRequestDef def);

    /// Runs the transfer to its end on the calling thread, which it blocks; never on the main
    /// thread. It follows no redirect (the 3xx reply is the result). The certificate check, when
    /// set, runs on this thread too. The request is done on
    /// return, and may be dropped on this thread.
    static std::shared_ptr<WebRequest> Perform(WebRequestDef def);

    /// PEM certificates to trust in place of the system's for requests that name no `caFile`.
    static void SetDefaultCaFile(std::filesystem::path file);

    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return def_.url; }
    Method method() const { return def_.method; }

    RequestResult result() const { return result_; }
    /// Why the request failed; empty while running and on success.
    const std::string& error() const { return error_; }
    /// The HTTP status of the last reply; 0 when none came (and for file:// addresses).
    long responseCode() const { return responseCode_; }
    /// The reply body (also kept for protocol errors).
    std::span<const std::uint8_t> bytes() const { return body_; }
    std::string_view text() const { return {reinterpret_cast<const char*>(body_.data()), body_.size()}; }
    /// Moves the body out (bytes() is empty afterwards); only once done.
    std::vector<std::uint8_t> TakeBytes() { return std::move(body_); }
    /// A header of the last reply, by name in any case; nullopt when it did not come.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;

    /// In [0, 1]; 0 while the size is unknown, 1 once done.
    float downloadProgress() const;
    float uploadProgress() const;
    std::uint64_t downloadedBytes() const { return downloaded_; }

    /// Stops a running transfer: the request ends at once with Aborted. Nothing once done.
    void Abort();

private:
    friend class detail::Transfers;

    explicit WebRequest(WebRequestDef def);
    void Finish(int curlCode);  // the transfer ended (called by the pump)
    void Fail(RequestResult result, std::string error);
    std::string Prepare();  // configures the easy handle; gives the reason when it cannot
    std::string Target();   // sets the address, method, body and headers of the current hop
    // A redirect reply: follows it (or fails the request when it may not be followed) and gives
    // true; false for a reply that is the result.
    bool FollowRedirect(long status);
    std::string OpenFiles();  // the body and reply files, when the definition names them
    void CloseFiles();

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnRead(char* data, std::size_t size, std::size_t count, void* self);
    static int OnProgress(void* self, std::int64_t dlTotal, std::int64_t dlNow, std::int64_t ulTotal,
                          std::int64_t ulNow);

    WebRequestDef def_;
    void* easy_ = nullptr;        // CURL*
    void* headerList_ = nullptr;  // curl_slist*
    std::unique_ptr<detail::TlsState> tls_;
    std::vector<char> curlError_;  // CURLOPT_ERRORBUFFER
    bool running_ = false;
    std::FILE* bodyFile_ = nullptr;   // open while sending def_.bodyFile
    std::uint64_t bodyFileSize_ = 0;
    std::FILE* replyFile_ = nullptr;  // open while receiving into def_.replyFile
    bool replyWriteFailed_ = false;

    RequestResult result_ = RequestResult::InProgress;
    std::string error_;
    long responseCode_ = 0;
    std::vector<std::uint8_t> body_;
    bool bodyTooLarge_ = false;
    std::vector<std::pair<std::string, std::string>> responseHeaders_;  // lower-case names
    // The current hop: redirects change the address and may change the method.
    std::string hopUrl_;
    Method hopMethod_ = Method::Get;
    std::string origin_;  // scheme://host:port of the first address: the only one `headers` go to
    int redirectsLeft_ = 0;
    std::chrono::steady_clock::time_point started_;
    std::uint64_t downloaded_ = 0, downloadTotal_ = 0, uploaded_ = 0, uploadTotal_ = 0;
};

using WebRequestPtr = std::shared_ptr<WebRequest>;

}  // namespace engine::net
