#pragma once
// Message digests (MD5 for file checksums, SHA-256 for request signing) and
// HMAC-SHA256, through OpenSSL's EVP interfaces; lower-case hexadecimal text.

#include <memory>
#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"
#include "engine/crypto/Result.h"

struct evp_md_ctx_st;

namespace engine::crypto {

enum class DigestKind : std::uint8_t {
    Md5,     // 16 bytes; a checksum, not a security measure
    Sha256,  // 32 bytes
};

/// A digest fed in pieces (a file read in chunks). Move-only; one thread at a time.
/// A failure at any step is kept and reported by Final().
class Digest {
public:
    explicit Digest(DigestKind kind);
    Digest(Digest&&) noexcept;
    Digest& operator=(Digest&&) noexcept;
    ~Digest();

    void Update(ByteView bytes);
    void Update(std::string_view text) { Update(AsBytes(text)); }

    /// The digest of everything fed so far. The object is spent afterwards: a
    /// second Final() or a later Update() fails.
    Result<Bytes> Final();

private:
    struct ContextFree {
        void operator()(evp_md_ctx_st* context) const;
    };
    std::unique_ptr<evp_md_ctx_st, ContextFree> m_context;
    std::string m_error;
};

/// One-shot digests.
Result<Bytes> Md5(ByteView bytes);
Result<Bytes> Sha256(ByteView bytes);

/// HMAC with SHA-256 (32 bytes); the key may be empty.
Result<Bytes> HmacSha256(ByteView key, ByteView message);

/// Lower-case hexadecimal, two digits a byte, no separators.
std::string ToHex(ByteView bytes);

/// The MD5 digest as 32 lower-case hexadecimal digits.
Result<std::string> Md5Hex(ByteView bytes);

}  // namespace engine::crypto
