/*
 * Runs web requests on libcurl. Send and Perform both validate the definition and prepare a
 * handle, then Send gives it to the shared pump while Perform blocks the calling thread. libcurl's
 * callbacks collect headers, body and progress, and Finish turns the outcome into a result. A
 * redirect is followed by pointing the same handle at the next address and starting it again, so
 * some options are set once in Prepare and the others for each hop in Target. Set-up functions
 * return a problem text, empty when all went well.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <thread>

#include "engine/core/World.h"
#include "engine/net/Url.h"
#include "engine/net/detail/Tls.h"
#include "engine/net/detail/Transfers.h"

namespace engine::net {

// Target passes this text to libcurl as the request method, so the spelling goes over the wire.
const char* MethodName(Method method) {
    switch (method) {
        case Method::Get:
            return "GET";
        case Method::Post:
            return "POST";
        case Method::Put:
            return "PUT";
        case Method::Patch:
            return "PATCH";
        case Method::Delete:
            return "DELETE";
    }
    return "GET";
}

const char* ResultName(RequestResult result) {
    switch (result) {
        case RequestResult::InProgress:
            return "InProgress";
        case RequestResult::Success:
            return "Success";
        case RequestResult::ConnectionError:
            return "ConnectionError";
        case RequestResult::ProtocolError:
            return "ProtocolError";
        case RequestResult::Timeout:
            return "Timeout";
        case RequestResult::Aborted:
            return "Aborted";
    }
    return "InProgress";
}

namespace {

// Shared by the whole process and read when a request is prepared, so a change affects later
// requests only. Empty leaves libcurl's own certificate setting in place.
std::filesystem::path& DefaultCaFile() {
    static std::filesystem::path file;
    return file;
}

// The cast to unsigned char matters: tolower is undefined for negative values, which plain char
// can hold.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// RFC 9110 token characters: a header name is one token.
bool IsHeaderName(std::string_view name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) ||
               std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
    });
}

// Line breaks or NUL in a value would end the header and start another.
bool IsHeaderValue(std::string_view value) {
    // The length 3 is needed, because without it the string_view would stop at the NUL and not
    // search for it.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Header names ignore case, so a caller's "content-type" also counts as "Content-Type".
bool HasHeader(const std::vector<Header>& headers, std::string_view name) {
    const std::string wanted = Lower(name);
    return std::any_of(headers.begin(), headers.end(),
                       [&](const Header& h) { return Lower(h.name) == wanted; });
}

// Sets libcurl options, keeping the first refusal: a request is only sent with every option in place.
class Options {
public:
    // Borrows the handle, and the destructor of WebRequest releases it.
    explicit Options(CURL* easy) : easy_(easy) {}
    template <class V>
    void Set(CURLoption option, V value, const char* what) {
        // After a refusal the remaining calls do nothing, so a caller can set a whole series and
        // check problem() once at the end.
        if (!problem_.empty()) return;
        // The value is passed on with the type it came in, and libcurl expects exact types:
        // callers write 0L for a long and cast to curl_off_t for the large options.
        if (const CURLcode code = curl_easy_setopt(easy_, option, value); code != CURLE_OK)
            problem_ = std::string("libcurl refused ") + what + ": " + curl_easy_strerror(code);
    }
    const std::string& problem() const { return problem_; }

private:
    CURL* easy_;
    std::string problem_;
};

// ParseUrl has lowered the host and filled in the default port, so two spellings of one server
// give the same text.
std::string Origin(const UrlParts& url) {
    return url.scheme + "://" + url.host + ":" + url.port;
}

// For " text/html\r\n" the first kept index is 1 and the last is 9, so 9 characters remain. A
// string of blanks only gives an empty one.
std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

// What a definition must satisfy before libcurl sees it; empty when it may be sent.
std::string Validate(const WebRequestDef& def) {
    // Nothing is opened or sent here, so a refused definition has no side effects, such as an
    // emptied reply file.
    auto url = ParseUrl(def.url);
    if (!url) return url.error().message;
    if (url->scheme != "http" && url->scheme != "https" && url->scheme != "file")
        return "'" + url->scheme + "' addresses are not supported (http, https and file only)";
    if (url->scheme == "file" && (def.method != Method::Get || !def.body.empty()))
        return "file:// addresses can only be read (GET without a body)";
    // Without TLS the check would never be called, so the request is refused instead of going out
    // unchecked.
    if (def.certificateCheck && url->scheme != "https")
        return "a certificate check needs an https:// address (" + url->scheme + " has no certificate)";
    if (def.method == Method::Get && !def.body.empty()) return "a GET request has no body";
    if (!def.bodyFile.empty()) {
        if (def.method == Method::Get || url->scheme == "file") return "a GET request has no body";
        if (!def.body.empty()) return "a request has either a body or a body file, not both";
    }
    if (!def.replyFile.empty() && url->scheme == "file") return "file:// addresses cannot be copied into a file";
    for (const Header& h : def.headers) {
        if (!IsHeaderName(h.name)) return "'" + h.name + "' is not a valid header name";
        if (!IsHeaderValue(h.value)) return "the value of header '" + h.name + "' holds a line break";
    }
    if (!IsHeaderValue(def.contentType)) return "the content type holds a line break";
    // Zero is allowed and has a meaning: no time-out, no stall limit, or redirects handed back as
    // the result.
    if (def.timeoutSeconds < 0 || def.stallSeconds < 0 || def.redirectLimit < 0)
        return "time-outs and the redirect limit cannot be negative";
    return {};
}

}  // namespace

void WebRequest::SetDefaultCaFile(std::filesystem::path file) {
    DefaultCaFile() = std::move(file);
}

WebRequest::WebRequest(WebRequestDef def) : def_(std::move(def)) {}

// The transfer is stopped first, as libcurl still uses the files, the header list and this
// object's buffers while it runs. The handle itself goes last.
WebRequest::~WebRequest() {
    detail::Transfers::Get().Stop(*this);
    CloseFiles();
    if (headerList_) curl_slist_free_all(static_cast<curl_slist*>(headerList_));
    if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
}

std::shared_ptr<WebRequest> WebRequest::Send(WebRequestDef def) {
    // The transfer belongs to the main thread's pump: a handle released last on a worker hands
    // the request back to be destroyed there.
    auto destroy = [creator = std::this_thread::get_id()](WebRequest* request) {
        // When posting succeeds, the posted task owns the request. When it fails, the request is
        // deleted right here on the releasing thread.
        if (std::this_thread::get_id() != creator && World::PostToCurrent([request] { delete request; })) return;
        delete request;
    };
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(def)), destroy);
    // Each step runs only when the one before reported nothing, so the first problem is the one
    // the caller sees.
    std::string problem = Validate(request->def_);
    if (problem.empty()) problem = request->Prepare();
    if (problem.empty()) problem = detail::Transfers::Get().Start(*request);
    // A failed set-up still returns a request, already done and carrying its error, so callers
    // handle it like a network failure.
    if (!problem.empty()) request->Fail(RequestResult::ConnectionError, std::move(problem));
    return request;
}

// The request is complete on return. Nothing is posted between threads, so the plain deleter is
// enough.
std::shared_ptr<WebRequest> WebRequest::Perform(WebRequestDef def) {
    def.redirectLimit = 0;  // a hop would go to the main thread's pump
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(def)));
    std::string problem = Validate(request->def_);
    if (problem.empty()) problem = request->Prepare();
    if (!problem.empty()) {
        request->Fail(RequestResult::ConnectionError, std::move(problem));
        return request;
    }
    // With the limit at 0, a 302 reply is not followed and ends as a success with response code
    // 302.
    request->Finish(curl_easy_perform(static_cast<CURL*>(request->easy_)));
    return request;
}

// Clearing the pointers makes a second call harmless, and there are several: Finish, Fail and the
// destructor may all come here.
void WebRequest::CloseFiles() {
    if (bodyFile_) std::fclose(bodyFile_);
    bodyFile_ = nullptr;
    // fclose writes out what is still buffered, so a full disk may show up only now. Finish reads
    // the flag right after closing.
    if (replyFile_ && std::fclose(replyFile_) != 0) replyWriteFailed_ = true;
    replyFile_ = nullptr;
}

std::string WebRequest::OpenFiles() {
    if (!def_.bodyFile.empty()) {
        std::error_code error;
        // The error_code form reports a missing file without throwing. The size is taken once and
        // declared as the upload length on each hop.
        bodyFileSize_ = std::filesystem::file_size(def_.bodyFile, error);
        bodyFile_ = error ? nullptr : std::fopen(def_.bodyFile.c_str(), "rb");
        if (!bodyFile_) return "cannot read the body file '" + def_.bodyFile.string() + "'";
    }
    if (!def_.replyFile.empty()) {
        // Creates the file or empties an existing one, before any reply has arrived.
        replyFile_ = std::fopen(def_.replyFile.c_str(), "wb");
        if (!replyFile_) return "cannot write the reply file '" + def_.replyFile.string() + "'";
    }
    return {};
}

std::string WebRequest::Prepare() {
    detail::Transfers::Get();  // libcurl's global set-up comes first
    CURL* easy = curl_easy_init();
    if (!easy) return "libcurl could not make a transfer";
    easy_ = easy;
    // libcurl writes its messages straight into this buffer, so it must keep its size and outlive
    // the transfer.
    curlError_.assign(CURL_ERROR_SIZE, '\0');
    hopUrl_ = def_.url;
    hopMethod_ = def_.method;
    redirectsLeft_ = def_.redirectLimit;
    // Taken once for the whole request. Target subtracts the time since then from the time-out on
    // each hop.
    started_ = std::chrono::steady_clock::now();
    // Remembers the first server, the only one that gets the custom headers.
    if (auto url = ParseUrl(def_.url)) origin_ = Origin(*url);

    Options o(easy);
    o.Set(CURLOPT_PROTOCOLS_STR, "http,https,file", "the protocols");
    // Redirects are followed here, a hop at a time, so each hop's address and headers are checked.
    o.Set(CURLOPT_FOLLOWLOCATION, 0L, "the redirect setting");
    // Keeps libcurl from using signals, which are unsuited to a program with several threads.
    o.Set(CURLOPT_NOSIGNAL, 1L, "the signal setting");
    o.Set(CURLOPT_ERRORBUFFER, curlError_.data(), "the error buffer");
    o.Set(CURLOPT_WRITEFUNCTION, &WebRequest::OnBody, "the body callback");
    o.Set(CURLOPT_WRITEDATA, this, "the body callback");
    o.Set(CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader, "the header callback");
    o.Set(CURLOPT_HEADERDATA, this, "the header callback");
    // libcurl leaves progress reports off by default, and zero here turns the callback on.
    o.Set(CURLOPT_NOPROGRESS, 0L, "the progress setting");
    o.Set(CURLOPT_XFERINFOFUNCTION, &WebRequest::OnProgress, "the progress callback");
    o.Set(CURLOPT_XFERINFODATA, this, "the progress callback");
    // A stated length past the limit fails before any of the body arrives; OnBody counts the rest.
    if (def_.replyFile.empty())
        o.Set(CURLOPT_MAXFILESIZE_LARGE,
              static_cast<curl_off_t>(std::min<std::uint64_t>(def_.maxBodyBytes, INT64_MAX)), "the body limit");
    if (def_.stallSeconds > 0) {
        o.Set(CURLOPT_LOW_SPEED_LIMIT, 1L, "the stall limit");
        // libcurl takes whole seconds and reads 0 as no limit, so the value is rounded up: 0.2
        // becomes 1 and 2.5 becomes 3.
        o.Set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::ceil(def_.stallSeconds)), "the stall limit");
    }
    // The request's own file wins over the shared default.
    const std::filesystem::path& ca = def_.caFile.empty() ? DefaultCaFile() : def_.caFile;
    if (!ca.empty()) o.Set(CURLOPT_CAINFO, ca.c_str(), "the certificate file");
    if (!o.problem().empty()) return o.problem();

    if (def_.certificateCheck) {
        tls_ = std::make_unique<detail::TlsState>();
        // Kept in the request because Finish reads the refusal and its reason from it after the
        // transfer.
        tls_->check = def_.certificateCheck;
        if (std::string problem = detail::InstallCertificateCheck(easy, *tls_); !problem.empty())
            return problem;
    }
    // Opened last, so that a refused option does not empty an existing reply file.
    if (std::string problem = OpenFiles(); !problem.empty()) return problem;
    return Target();
}

// Sets what differs between hops: address, remaining time, method, body and headers. The handle
// keeps its options between transfers, so leftovers of the previous hop must be overwritten.
std::string WebRequest::Target() {
    auto* easy = static_cast<CURL*>(easy_);
    Options o(easy);
    o.Set(CURLOPT_URL, hopUrl_.c_str(), "the address");
    if (def_.timeoutSeconds > 0) {
        // The time-out covers every hop together.
        const double left = def_.timeoutSeconds -
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        // With 10 s allowed and 9.5 s gone, 500 ms remain. The minimum of 1 ms matters because
        // libcurl takes 0 as no time-out at all.
        o.Set(CURLOPT_TIMEOUT_MS, std::max(1L, std::lround(left * 1000.0)), "the time-out");
    }
    const bool sendsBody = hopMethod_ == Method::Post || hopMethod_ == Method::Put ||
                           hopMethod_ == Method::Patch || (hopMethod_ == Method::Delete && !def_.body.empty());
    // First, as it resets the method libcurl keeps; a body-file hop sets it again below.
    o.Set(CURLOPT_UPLOAD, 0L, "the method");
    if (hopMethod_ == Method::Get) {
        o.Set(CURLOPT_HTTPGET, 1L, "the method");
        // Clears a name left by the previous hop: a PUT answered with 303 would otherwise go out
        // as "PUT" again.
        o.Set(CURLOPT_CUSTOMREQUEST, static_cast<char*>(nullptr), "the method");
    } else if (hopMethod_ == Method::Post) {
        o.Set(CURLOPT_POST, 1L, "the method");
        o.Set(CURLOPT_CUSTOMREQUEST, static_cast<char*>(nullptr), "the method");
    } else {
        // Only the name is set here. The body options below make libcurl send the data, and this
        // name replaces the "POST" it would use.
        o.Set(CURLOPT_CUSTOMREQUEST, MethodName(hopMethod_), "the method");
    }
    if (sendsBody && bodyFile_) {
        // An upload of a known size, read from the start on every hop, whatever the method.
        if (std::fseek(bodyFile_, 0, SEEK_SET) != 0) return "cannot read the body file '" + def_.bodyFile.string() + "'";
        o.Set(CURLOPT_UPLOAD, 1L, "the body file");
        // An upload is a PUT to libcurl, so the name is set for POST as well.
        o.Set(CURLOPT_CUSTOMREQUEST, MethodName(hopMethod_), "the method");
        o.Set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bodyFileSize_), "the body file");
        o.Set(CURLOPT_READFUNCTION, &WebRequest::OnRead, "the body file");
        o.Set(CURLOPT_READDATA, this, "the body file");
    } else if (sendsBody) {
        // The explicit length lets the body contain NUL bytes. libcurl does not copy the data, so
        // def_.body must stay unchanged until the transfer ends.
        o.Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(def_.body.size()), "the body");
        o.Set(CURLOPT_POSTFIELDS, def_.body.c_str(), "the body");
    }

    // Custom headers (credentials among them) go to the first address's server only.
    auto hop = ParseUrl(hopUrl_);
    // An address that cannot be parsed counts as another server, so it gets no custom headers.
    const bool firstServer = hop && Origin(*hop) == origin_;
    curl_slist* list = nullptr;
    bool complete = true;
    auto add = [&](const std::string& line) {
        // On failure the old list is still valid and is kept, so that it can be freed below.
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (!grown) complete = false;
        else list = grown;
    };
    // To libcurl "Name;" means a header with an empty value, while "Name:" with nothing after it
    // removes the header.
    if (firstServer)
        for (const Header& h : def_.headers) add(h.value.empty() ? h.name + ";" : h.name + ": " + h.value);
    // A custom Content-Type replaces the default only where the custom headers are really sent. On
    // another server the definition's contentType is used.
    if (sendsBody && !(firstServer && HasHeader(def_.headers, "Content-Type"))) add("Content-Type: " + def_.contentType);
    if (!(firstServer && HasHeader(def_.headers, "Expect"))) add("Expect:");  // no 100-continue round trip
    if (!complete) {
        curl_slist_free_all(list);
        return "out of memory while setting the headers";
    }
    // libcurl stores just the pointer, so the new list is installed before the old one is freed.
    o.Set(CURLOPT_HTTPHEADER, list, "the headers");
    if (headerList_) curl_slist_free_all(static_cast<curl_slist*>(headerList_));
    headerList_ = list;
    return o.problem();
}

// True means the reply has been dealt with, either by starting the next hop or by failing the
// request, and Finish must not touch it further. False makes this reply the final one.
bool WebRequest::FollowRedirect(long status) {
    if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308) return false;
    if (def_.redirectLimit == 0) return false;  // the 3xx reply is the result
    char* location = nullptr;
    // libcurl gives the full target address here, with a relative Location already resolved. It is
    // null when the reply names none.
    if (curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location)
        return false;
    // Copied because the text belongs to the handle, which Target is about to reconfigure.
    const std::string next(location);
    // With a limit of 2, two redirects are followed and the third ends the request.
    if (redirectsLeft_ == 0) {
        Fail(RequestResult::ProtocolError,
             "more than " + std::to_string(def_.redirectLimit) + " redirects (the last to '" + next + "')");
        return true;
    }
    auto url = ParseUrl(next);
    if (!url || url->scheme != "https") {
        Fail(RequestResult::ConnectionError,
             "the redirect to '" + next + "' is not followed: only https:// redirects are");
        return true;
    }
    --redirectsLeft_;
    hopUrl_ = next;
    // As browsers do: 303 always, and 301 or 302 after a POST, go on as a GET without the body.
    if (status == 303 || ((status == 301 || status == 302) && hopMethod_ == Method::Post)) hopMethod_ = Method::Get;
    // Drops what the redirect reply left behind, so the body limit and the headers apply to the
    // next reply alone.
    body_.clear();
    responseHeaders_.clear();
    curlError_.assign(CURL_ERROR_SIZE, '\0');
    std::string problem = Target();
    // Puts the same request back on the pump, with the settings Target just made for this hop.
    if (problem.empty()) problem = detail::Transfers::Get().Start(*this);
    if (!problem.empty()) Fail(RequestResult::ConnectionError, std::move(problem));
    return true;
}

void WebRequest::Abort() {
    if (isDone()) return;
    // The transfer leaves the pump before the request is completed, so no callback can change it
    // afterwards. A finished request keeps its result.
    detail::Transfers::Get().Stop(*this);
    Fail(RequestResult::Aborted, "the request was aborted");
}

// Files are closed and result and error are set before Complete, so whoever it informs finds them
// settled.
void WebRequest::Fail(RequestResult result, std::string error) {
    CloseFiles();
    result_ = result;
    error_ = std::move(error);
    Complete();
}

// The request's own flags are tested before libcurl's code, because a callback that stops the
// transfer shows up there only as a general write error.
void WebRequest::Finish(int curlCode) {
    auto* easy = static_cast<CURL*>(easy_);
    long status = 0;
    if (curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK) status = 0;
    responseCode_ = status;
    const auto code = static_cast<CURLcode>(curlCode);
    if (replyWriteFailed_) {
        Fail(RequestResult::ConnectionError, "cannot write the reply file '" + def_.replyFile.string() + "'");
        return;
    }
    // Two ways to the same limit: libcurl refused the stated length, or OnBody counted too many
    // bytes. The partial body is released.
    if (bodyTooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        body_ = {};
        Fail(RequestResult::ConnectionError,
             "the reply body exceeds the limit of " + std::to_string(def_.maxBodyBytes) + " bytes");
        return;
    }
    if (code == CURLE_OK) {
        if (FollowRedirect(status)) return;  // the files stay open for the next hop
        CloseFiles();
        // Asked again because closing may have been the write that failed.
        if (replyWriteFailed_) {
            Fail(RequestResult::ConnectionError, "cannot write the reply file '" + def_.replyFile.string() + "'");
            return;
        }
        // The body of an error reply is kept for the caller. Any other status left here, an
        // unfollowed 3xx included, is a success.
        if (status >= 400) {
            Fail(RequestResult::ProtocolError, "HTTP " + std::to_string(status));
        } else {
            result_ = RequestResult::Success;
            Complete();
        }
        return;
    }
    // The buffer describes this very transfer, so it is preferred to the general text for the
    // code.
    std::string detail =
        curlError_.empty() || curlError_[0] == '\0' ? curl_easy_strerror(code) : curlError_.data();
    // Checked first, since the certificate check's reason says more than libcurl's failed
    // connection.
    if (tls_ && tls_->refused) {
        Fail(RequestResult::ConnectionError, tls_->reason);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        // libcurl reports the stall limit with this same code, so both limits end as Timeout.
        Fail(RequestResult::Timeout, std::move(detail));
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
        Fail(RequestResult::ProtocolError, std::move(detail));
    } else {
        Fail(RequestResult::ConnectionError, std::move(detail));
    }
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
    const std::string wanted = Lower(name);
    // OnHeader stored the names in lower case. When a header was repeated, the first value is
    // returned.
    for (const auto& [key, value] : responseHeaders_)
        if (key == wanted) return value;
    return std::nullopt;
}

float WebRequest::downloadProgress() const {
    if (isDone()) return 1.0f;
    // A total of 0 means the size is not known, and progress then stays at 0 until the request is
    // done. A failed request also reports 1.
    return downloadTotal_ ? static_cast<float>(static_cast<double>(downloaded_) / downloadTotal_) : 0.0f;
}

float WebRequest::uploadProgress() const {
    if (isDone()) return 1.0f;
    return uploadTotal_ ? static_cast<float>(static_cast<double>(uploaded_) / uploadTotal_) : 0.0f;
}

std::size_t WebRequest::OnRead(char* data, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    const std::size_t n = std::fread(data, size, count, request->bodyFile_);
    // Zero without an error is the normal end of the file. A read error has to abort, or the
    // upload would look finished.
    return n == 0 && std::ferror(request->bodyFile_) ? CURL_READFUNC_ABORT : n;
}

std::size_t WebRequest::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    // Only a 2xx body goes into the file. Error pages and redirect bodies fall through to memory,
    // where the size limit applies.
    if (request->replyFile_) {
        long status = 0;
        curl_easy_getinfo(static_cast<CURL*>(request->easy_), CURLINFO_RESPONSE_CODE, &status);
        if (status >= 200 && status < 300) {
            if (std::fwrite(data, size, count, request->replyFile_) == count) return size * count;
            request->replyWriteFailed_ = true;
            return 0;  // ends the transfer
        }
    }
    const std::size_t n = size * count;
    // Tested before storing, so the body never grows past the limit: with 8 bytes held and a limit
    // of 10, a piece of 3 stops the transfer, while a piece of 2 fits.
    if (request->body_.size() + n > request->def_.maxBodyBytes) {
        request->bodyTooLarge_ = true;
        return 0;  // ends the transfer
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    request->body_.insert(request->body_.end(), bytes, bytes + n);
    return n;
}

// libcurl passes one complete line at a time, including the status line and the blank line at the
// end. The blank line has no colon and is skipped.
std::size_t WebRequest::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        request->responseHeaders_.clear();  // a new reply (after a redirect or a 100 Continue)
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        // Split at the first colon, so a value may contain more of them. Lower-case names are what
        // GetResponseHeader compares with.
        request->responseHeaders_.emplace_back(Lower(Trim(line.substr(0, colon))),
                                               Trim(line.substr(colon + 1)));
    }
    return size * count;
}

int WebRequest::OnProgress(void* self, std::int64_t dlTotal, std::int64_t dlNow, std::int64_t ulTotal,
                           std::int64_t ulNow) {
    auto* request = static_cast<WebRequest*>(self);
    // The counters are unsigned, so negative numbers are raised to 0 first. During a redirect they
    // describe the current hop only.
    request->downloadTotal_ = static_cast<std::uint64_t>(std::max<std::int64_t>(0, dlTotal));
    request->downloaded_ = static_cast<std::uint64_t>(std::max<std::int64_t>(0, dlNow));
    request->uploadTotal_ = static_cast<std::uint64_t>(std::max<std::int64_t>(0, ulTotal));
    request->uploaded_ = static_cast<std::uint64_t>(std::max<std::int64_t>(0, ulNow));
    request->SetProgress(request->downloadProgress());
    // Any other value would make libcurl abort the transfer.
    return 0;
}

}  // namespace engine::net
