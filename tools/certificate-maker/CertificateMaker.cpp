/*
 * Builds a short-lived self-signed certificate with OpenSSL, entirely in memory, and then writes
 * it and its key as PEM files. The fields and extensions are filled in first, the signature
 * follows, and only a signed certificate reaches the disk. Failures that are checked end in
 * std::runtime_error, and the key and certificate are held by smart pointers, so they are freed on
 * those paths too. The same certificate is finally encoded as DER for the caller.
 */
#include "tools/certificate-maker/CertificateMaker.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace vor::tools {

namespace {

using FilePtr = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

FilePtr OpenForWriting(const std::filesystem::path& file, mode_t mode) {
    // Made with `mode` (the key never exists with wider rights), and narrowed when it existed.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    // The umask can take bits away from the mode given to open, and an existing file keeps its old
    // one; fchmod sets exactly `mode` in both cases.
    if (fd < 0 || ::fchmod(fd, mode) != 0) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("cannot write " + file.string());
    }
    FilePtr f(::fdopen(fd, "wb"), &std::fclose);
    // Until fdopen succeeds the descriptor has no owner and must be closed by hand. Afterwards
    // fclose closes it along with the stream.
    if (!f) {
        ::close(fd);
        throw std::runtime_error("cannot write " + file.string());
    }
    return f;
}

}  // namespace

MadeCertificate MakeSelfSignedCertificate(const std::filesystem::path& dir, const std::string& stem,
                                          const std::string& altNames) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    if (!key || !cert) throw std::runtime_error("OpenSSL could not make a key");
    // X.509 counts versions from zero, so 2 means version 3, the one that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Starting an hour back lets a peer whose clock is up to an hour slow accept the certificate.
    // With the end 24 hours from now, the whole span is 25 hours.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    // This pointer belongs to the certificate and must not be freed. Using the same name as issuer
    // below is part of what makes the certificate self-signed.
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("vor test"),
                               -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, altNames},
                              std::pair{NID_basic_constraints, std::string("critical,CA:TRUE")}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
        if (!ext) throw std::runtime_error("bad certificate extension " + value);
        // X509_add_ext stores a copy, so the extension made here is still ours to free.
        X509_add_ext(cert.get(), ext, -1);
        X509_EXTENSION_free(ext);
    }
    // The signature covers the fields and extensions set above, so nothing in the certificate may
    // change after this.
    if (!X509_sign(cert.get(), key.get(), EVP_sha256()))
        throw std::runtime_error("could not sign the certificate");

    MadeCertificate out{dir / (stem + ".crt"), dir / (stem + ".key"), {}};
    if (!PEM_write_X509(OpenForWriting(out.certFile, 0644).get(), cert.get()))
        throw std::runtime_error("cannot write " + out.certFile.string());
    // No cipher is given, so the key is written unencrypted and the file mode is what guards it.
    // The temporary FilePtr closes the file at the end of the condition.
    if (!PEM_write_PrivateKey(OpenForWriting(out.keyFile, 0600).get(), key.get(), nullptr, nullptr, 0,
                              nullptr, nullptr))
        throw std::runtime_error("cannot write " + out.keyFile.string());
    // A null pointer makes i2d_X509 allocate the buffer itself, which is why OPENSSL_free releases
    // it below.
    unsigned char* der = nullptr;
    const int length = i2d_X509(cert.get(), &der);
    if (length <= 0) throw std::runtime_error("could not encode the certificate");
    out.der.assign(der, der + length);
    OPENSSL_free(der);
    return out;
}

}  // namespace vor::tools
