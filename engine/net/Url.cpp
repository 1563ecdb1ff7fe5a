/*
 * Splits addresses with libcurl's own parser and recognises hosts that mean this machine. No name
 * is looked up.
 */
#include "engine/net/Url.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <cctype>
#include <memory>

namespace engine::net {

namespace {

struct UrlFree {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// A part the address lacks gives an empty string. libcurl allocates the text, so it is copied and
// then released with curl_free.
std::string Part(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || !text) return {};
    std::string out(text);
    curl_free(text);
    return out;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

Result<UrlParts> ParseUrl(std::string_view url) {
    std::unique_ptr<CURLU, UrlFree> handle(curl_url());
    if (!handle) return MakeError("out of memory while reading an address");
    const std::string text(url);
    // c_str() would end at the NUL, and only the front of the address would be checked.
    if (text.find('\0') != std::string::npos) return MakeError("the address holds a NUL byte");
    const CURLUcode code = curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0);
    if (code != CURLUE_OK)
        return MakeError("'" + text + "' is not a usable address: " + curl_url_strerror(code));
    UrlParts parts;
    parts.scheme = Lower(Part(handle.get(), CURLUPART_SCHEME));
    parts.host = Lower(Part(handle.get(), CURLUPART_HOST));
    parts.path = Part(handle.get(), CURLUPART_PATH);
    // The flag fills in the scheme's port, 443 for https, so addresses with and without it compare
    // equal.
    parts.port = Part(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (parts.path.empty()) parts.path = "/";
    return parts;
}

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost") return true;
    // Numbers only: any other name would be looked up. libcurl has already normalised other
    // spellings of IPv4 numbers to the dotted form.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        // inet_pton does not accept the brackets, so they are stripped first.
        in6_addr v6{};
        const std::string inner(host.substr(1, host.size() - 2));
        return inet_pton(AF_INET6, inner.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
    }
    in_addr v4{};
    const std::string text(host);
    return inet_pton(AF_INET, text.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

}  // namespace engine::net
