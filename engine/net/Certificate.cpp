/*
 * Extracts the raw public key bits from one DER certificate, either as bytes or as hexadecimal
 * text built on top of them. It only parses: no signature, date or chain is checked.
 */
#include "engine/net/Certificate.h"

#include <openssl/x509.h>

#include <memory>

namespace engine::net {

Result<std::vector<std::uint8_t>> CertificatePublicKey(std::span<const std::uint8_t> der) {
    // d2i_X509 moves this pointer past what it has read, which is how the check for trailing bytes
    // works.
    const unsigned char* p = der.data();
    std::unique_ptr<X509, decltype(&X509_free)> cert(d2i_X509(nullptr, &p, static_cast<long>(der.size())),
                                                     X509_free);
    if (!cert) return MakeError("the certificate is not DER-encoded X.509");
    if (p != der.data() + der.size()) return MakeError("the certificate has bytes after its end");
    const ASN1_BIT_STRING* key = X509_get0_pubkey_bitstr(cert.get());
    if (!key) return MakeError("the certificate holds no public key");
    const unsigned char* data = ASN1_STRING_get0_data(key);
    // The key's data belongs to the certificate, which is freed on return, so it is copied.
    return std::vector<std::uint8_t>(data, data + ASN1_STRING_length(key));
}

Result<std::string> CertificatePublicKeyHex(std::span<const std::uint8_t> der) {
    auto key = CertificatePublicKey(der);
    if (!key) return key.error();
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(key->size() * 2);
    for (std::uint8_t b : *key) {
        // High half first: 0x3F becomes "3F".
        out += kHex[b >> 4];
        out += kHex[b & 0x0F];
    }
    return out;
}

}  // namespace engine::net
