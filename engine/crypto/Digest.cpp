/*
 * Hashes bytes through OpenSSL's EVP calls, fed in pieces to a Digest or all at once through
 * OneShot, and computes HMAC-SHA256 through the separate EVP_MAC interface. The first failure of a
 * Digest stays in m_error, turns later updates into no-ops and comes out of Final(), so a caller
 * checks one result at the end. A null m_context with no stored error marks an object already
 * finished or moved from.
 */
#include "engine/crypto/Digest.h"

#include <array>

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>

namespace engine::crypto {
namespace {

// Reports the oldest queued error and drops the rest, so that a later failure on this thread does
// not pick up a stale code.
std::string OpenSslError(std::string_view what) {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    return std::string(what) + " failed (OpenSSL error " + std::to_string(code) + ")";
}

const EVP_MD* Algorithm(DigestKind kind) {
    return kind == DigestKind::Md5 ? EVP_md5() : EVP_sha256();
}

Result<Bytes> OneShot(DigestKind kind, ByteView bytes) {
    Digest digest(kind);
    digest.Update(bytes);
    return digest.Final();
}

}  // namespace

void Digest::ContextFree::operator()(evp_md_ctx_st* context) const {
    EVP_MD_CTX_free(context);
}

// A constructor has no result to return, so a failure is stored; the other methods test m_error
// before they touch the context.
Digest::Digest(DigestKind kind) : m_context(EVP_MD_CTX_new()) {
    if (!m_context) {
        m_error = OpenSslError("creating a digest");
    } else if (EVP_DigestInit_ex2(m_context.get(), Algorithm(kind), nullptr) != 1) {
        m_error = OpenSslError(kind == DigestKind::Md5 ? "starting MD5" : "starting SHA-256");
    }
}

Digest::Digest(Digest&&) noexcept = default;
Digest& Digest::operator=(Digest&&) noexcept = default;
Digest::~Digest() = default;

void Digest::Update(ByteView bytes) {
    // An empty piece adds nothing to a digest, and after a failure further pieces are skipped so
    // that the first message survives.
    if (!m_error.empty() || bytes.empty()) {
        return;
    }
    if (!m_context) {
        m_error = "digest used after Final()";
    } else if (EVP_DigestUpdate(m_context.get(), bytes.data(), bytes.size()) != 1) {
        m_error = OpenSslError("updating a digest");
    }
}

Result<Bytes> Digest::Final() {
    if (m_error.empty() && !m_context) {
        m_error = "digest used after Final()";
    }
    if (!m_error.empty()) {
        return Error{m_error};
    }
    // Room for the longest digest OpenSSL offers, cut below to the reported length: 16 for MD5, 32
    // for SHA-256.
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    const bool done = EVP_DigestFinal_ex(m_context.get(), out.data(), &length) == 1;
    // Released on success and failure alike; the null pointer is what makes a second Final() fail.
    m_context.reset();
    if (!done) {
        m_error = OpenSslError("finishing a digest");
        return Error{m_error};
    }
    out.resize(length);
    return out;
}

Result<Bytes> Md5(ByteView bytes) {
    return OneShot(DigestKind::Md5, bytes);
}

Result<Bytes> Sha256(ByteView bytes) {
    return OneShot(DigestKind::Sha256, bytes);
}

Result<Bytes> HmacSha256(ByteView key, ByteView message) {
    // A null key pointer would mean "keep the previous key" to EVP_MAC_init, so an
    // empty key points at a dummy byte.
    static const std::uint8_t kEmpty = 0;
    const std::uint8_t* keyData = key.empty() ? &kEmpty : key.data();

    std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> mac(EVP_MAC_fetch(nullptr, OSSL_MAC_NAME_HMAC, nullptr),
                                                          &EVP_MAC_free);
    if (!mac) {
        return Error{OpenSslError("fetching HMAC")};
    }
    std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> context(EVP_MAC_CTX_new(mac.get()),
                                                                      &EVP_MAC_CTX_free);
    // The parameter constructor takes a non-const char pointer, hence the local array; the size 0
    // makes it measure the string itself.
    char digestName[] = "SHA256";
    const std::array<OSSL_PARAM, 2> params{
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
        OSSL_PARAM_construct_end(),
    };
    Bytes out(32);
    std::size_t length = 0;
    // The tests stop at the first failure, so a null context never reaches EVP_MAC_init.
    if (!context || EVP_MAC_init(context.get(), keyData, key.size(), params.data()) != 1 ||
        EVP_MAC_update(context.get(), message.data(), message.size()) != 1 ||
        EVP_MAC_final(context.get(), out.data(), &length, out.size()) != 1) {
        return Error{OpenSslError("HMAC-SHA256")};
    }
    out.resize(length);
    return out;
}

std::string ToHex(ByteView bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        // High digit first: 0xaf gives index 10, 'a', then index 15, 'f'.
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 0x0f]);
    }
    return text;
}

Result<std::string> Md5Hex(ByteView bytes) {
    auto digest = Md5(bytes);
    if (!digest) {
        return Error{digest.error()};
    }
    return ToHex(digest.value());
}

}  // namespace engine::crypto
