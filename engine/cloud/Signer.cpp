/*
 * Computes the Signature Version 4 headers of a request. Sign turns the time into text, builds the
 * canonical request, hashes it into the string to sign and signs that with a key derived from the
 * secret. The service repeats the calculation on what it receives, so path, query and headers must
 * be sent just as they were signed. The functions share no state; a failed digest throws while
 * signing, whereas FileSha256 returns its error.
 */
#include "engine/cloud/Signer.h"
#include "engine/cloud/detail/Text.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>
#include <map>
#include <stdexcept>

#include "engine/crypto/Digest.h"

namespace engine::cloud {

namespace {

using detail::AsciiLower;

// Leading and trailing blanks go, runs of blanks inside become one space.
std::string TrimAll(std::string_view value) {
    std::string out;
    bool blank = false;
    for (char c : value) {
        if (c == ' ' || c == '\t') {
            // A gap is noted only once text has begun and written only before the next character,
            // so blanks at both ends vanish: " a \t b " becomes "a b".
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

crypto::Bytes Hmac(const crypto::Bytes& key, std::string_view message) {
    auto mac = crypto::HmacSha256(key, crypto::AsBytes(message));
    // Thrown because Sign returns plain headers and has no error result; callers must be ready to
    // catch it.
    if (!mac) throw std::runtime_error("request signing failed: " + mac.error());
    return std::move(mac).value();
}

std::string Sha256Hex(std::string_view text) {
    auto digest = crypto::Sha256(crypto::AsBytes(text));
    if (!digest) throw std::runtime_error("request signing failed: " + digest.error());
    return crypto::ToHex(digest.value());
}

// Lower-case name -> values in order; the map keeps the names sorted.
std::map<std::string, std::vector<std::string>> HeadersToSign(const SigningInput& input,
                                                              std::string_view amzDate,
                                                              std::string_view sessionToken) {
    std::map<std::string, std::vector<std::string>> headers;
    for (const net::Header& h : input.headers) headers[AsciiLower(h.name)].push_back(TrimAll(h.value));
    // Assigned, not appended: a value the caller gave under one of these names is replaced in the
    // signature by the signer's own.
    headers["host"] = {input.host};
    headers["x-amz-date"] = {std::string(amzDate)};
    headers["x-amz-content-sha256"] = {input.payloadHash};
    if (!sessionToken.empty()) headers["x-amz-security-token"] = {std::string(sessionToken)};
    return headers;
}

std::string SignedHeaders(const std::map<std::string, std::vector<std::string>>& headers) {
    std::string out;
    for (const auto& [name, values] : headers) out += (out.empty() ? "" : ";") + name;
    return out;
}

}  // namespace

Result<std::string> FileSha256(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return MakeError("cannot read '" + file.string() + "'");
    crypto::Digest digest(crypto::DigestKind::Sha256);
    std::vector<char> buffer(64 * 1024);
    // The last read usually comes up short and ends the loop, yet its gcount() bytes still count.
    // An empty file adds no bytes and gives kEmptyPayloadHash.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        digest.Update(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())));
    }
    // The loop ends both at the end of the file and on a read error; bad() tells them apart, so a
    // partial hash is not returned.
    if (in.bad()) return MakeError("cannot read '" + file.string() + "'");
    auto hash = digest.Final();
    if (!hash) return MakeError(hash.error());
    return crypto::ToHex(hash.value());
}

std::string UriEncode(std::string_view text, bool keepSlash) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, because a negative char is undefined for isalnum and would give kHex a wrong
        // index. A space (0x20) becomes "%20", and '/' (0x2F) becomes "%2F" unless kept.
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || (keepSlash && c == '/')) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string CanonicalQuery(const std::vector<std::pair<std::string, std::string>>& query) {
    std::vector<std::pair<std::string, std::string>> encoded;
    for (const auto& [name, value] : query) encoded.emplace_back(UriEncode(name), UriEncode(value));
    // Sorted after encoding, since the signature orders by encoded text; equal names fall in order
    // of value. The pairs (b, 2) and (a, "x y") give "a=x%20y&b=2".
    std::sort(encoded.begin(), encoded.end());
    std::string out;
    for (const auto& [name, value] : encoded) out += (out.empty() ? "" : "&") + name + "=" + value;
    return out;
}

std::string CanonicalRequest(const SigningInput& input, std::string_view amzDate,
                             std::string_view sessionToken) {
    const auto headers = HeadersToSign(input, amzDate, sessionToken);
    std::string out = input.method + "\n" + input.canonicalPath + "\n" + CanonicalQuery(input.query) + "\n";
    for (const auto& [name, values] : headers) {
        out += name + ":";
        // A header given several times takes one line, its values joined by commas in the order
        // given.
        for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + values[i];
        out += "\n";
    }
    // The header lines already end in a newline, so this one makes the blank line the format wants
    // before the signed names.
    out += "\n" + SignedHeaders(headers) + "\n" + input.payloadHash;
    return out;
}

std::string StringToSign(std::string_view canonicalRequest, std::string_view amzDate,
                         const SigningScope& scope) {
    const std::string date(amzDate.substr(0, 8));
    return "AWS4-HMAC-SHA256\n" + std::string(amzDate) + "\n" + date + "/" + scope.region + "/" +
           scope.service + "/aws4_request\n" + Sha256Hex(canonicalRequest);
}

std::string AmzDate(std::chrono::system_clock::time_point time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&t, &utc);
    // The text takes 16 characters and a terminator, 17 of the 20.
    char text[20];
    std::strftime(text, sizeof(text), "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::vector<net::Header> Sign(const SigningInput& input, const Credentials& credentials,
                              const SigningScope& scope, std::chrono::system_clock::time_point time) {
    const std::string amzDate = AmzDate(time);
    // The day in the credential scope must be the day of the time stamp; taking both from one
    // amzDate keeps them equal even around midnight.
    const std::string date = amzDate.substr(0, 8);
    const std::string canonical = CanonicalRequest(input, amzDate, credentials.sessionToken);
    const std::string toSign = StringToSign(canonical, amzDate, scope);

    const std::string secret = "AWS4" + credentials.secretKey;
    // Each result is the key of the next step: day, region, service, then the fixed ending. The
    // order belongs to the algorithm, and the final key holds for that day, region and service
    // only.
    crypto::Bytes key = Hmac(crypto::Bytes(secret.begin(), secret.end()), date);
    key = Hmac(key, scope.region);
    key = Hmac(key, scope.service);
    key = Hmac(key, "aws4_request");
    const std::string signature = crypto::ToHex(Hmac(key, toSign));
    crypto::Wipe(key);

    // Host is signed but not among the returned headers, so the request must go out with exactly
    // input.host.
    std::vector<net::Header> out{{"x-amz-date", amzDate}, {"x-amz-content-sha256", input.payloadHash}};
    if (!credentials.sessionToken.empty()) out.push_back({"x-amz-security-token", credentials.sessionToken});
    out.push_back(
        {"Authorization", "AWS4-HMAC-SHA256 Credential=" + credentials.accessKeyId + "/" + date + "/" +
                              scope.region + "/" + scope.service + "/aws4_request, SignedHeaders=" +
                              SignedHeaders(HeadersToSign(input, amzDate, credentials.sessionToken)) +
                              ", Signature=" + signature});
    return out;
}

}  // namespace engine::cloud
