#include "engine/net/Url.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>

namespace engine::net {

namespace {

struct UrlFree {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

std::string Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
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
    if (text.find('\0') != std::string::npos) return MakeError("the address holds a NUL byte");
    const CURLUcode code = curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0);
    if (code != CURLUE_OK)
        return MakeError("'" + text + "' is not a usable address: " + curl_url_strerror(code));
    UrlParts parts;
    parts.scheme = Lower(Part(handle.get(), CURLUPART_SCHEME));
    parts.host = Lower(Part(handle.get(), CURLUPART_HOST));
    parts.path = Part(handle.get(), CURLUPART_PATH);
    if (parts.path.empty()) parts.path = "/";
    return parts;
}

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    // Dotted IPv4 with a first part of 127, each part 0 to 255 (anything else would be looked up
    // as a host name). libcurl has already normalised other spellings of numbers.
    int parts = 0, value = -1;
    for (std::size_t i = 0; i <= host.size(); ++i) {
        if (i == host.size() || host[i] == '.') {
            if (value < 0 || value > 255 || (parts == 0 && value != 127)) return false;
            ++parts;
            value = -1;
        } else if (std::isdigit(static_cast<unsigned char>(host[i])) && value < 1000) {
            value = (value < 0 ? 0 : value * 10) + (host[i] - '0');
        } else {
            return false;
        }
    }
    return parts == 4;
}

}  // namespace engine::net
