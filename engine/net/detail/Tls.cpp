#include "engine/net/detail/Tls.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <exception>

namespace engine::net::detail {

namespace {

// The slot of an OpenSSL context that points at its request's TlsState.
int StateIndex() {
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

void Refuse(TlsState& state, X509_STORE_CTX* store, std::string reason) {
    state.refused = true;
    state.reason = std::move(reason);
    X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
}

// OpenSSL calls this for every certificate of the chain, the server's own last (depth 0), with
// its own verdict in `preverifyOk`. The caller's check only ever narrows that verdict.
int VerifyCallback(int preverifyOk, X509_STORE_CTX* store) {
    if (!preverifyOk) return 0;
    if (X509_STORE_CTX_get_error_depth(store) != 0) return 1;
    auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto* state =
        ssl ? static_cast<TlsState*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), StateIndex())) : nullptr;
    if (!state) return 0;  // a context we set up always has its state; refuse rather than skip the check
    unsigned char* der = nullptr;
    const int length = i2d_X509(X509_STORE_CTX_get_current_cert(store), &der);
    if (length <= 0) {
        Refuse(*state, store, "the server certificate could not be encoded for the certificate check");
        return 0;
    }
    bool accepted = false;
    std::string failure;
    try {
        accepted = state->check(std::span<const std::uint8_t>(der, static_cast<std::size_t>(length)));
    } catch (const std::exception& e) {
        failure = std::string("the certificate check failed: ") + e.what();
    } catch (...) {
        failure = "the certificate check failed";
    }
    OPENSSL_free(der);
    if (!accepted) {
        Refuse(*state, store,
               failure.empty() ? "the certificate check refused the server certificate" : failure);
        return 0;
    }
    return 1;
}

// libcurl calls this with each new connection's context, after setting its own verification up.
CURLcode OnSslContext(CURL*, void* context, void* user) {
    auto* ctx = static_cast<SSL_CTX*>(context);
    if (StateIndex() < 0 || !SSL_CTX_set_ex_data(ctx, StateIndex(), user)) return CURLE_SSL_CERTPROBLEM;
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, VerifyCallback);
    return CURLE_OK;
}

}  // namespace

std::string InstallCertificateCheck(void* easy, TlsState& state) {
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    const std::string backend = info && info->ssl_version ? info->ssl_version : "";
    if (backend.find("OpenSSL") == std::string::npos)
        return "certificate checks need libcurl with OpenSSL (this one uses '" + backend + "')";
    CURL* handle = static_cast<CURL*>(easy);
    if (curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, &OnSslContext) != CURLE_OK ||
        curl_easy_setopt(handle, CURLOPT_SSL_CTX_DATA, &state) != CURLE_OK)
        return "this libcurl cannot run a certificate check inside the TLS handshake";
    // A reused connection or a resumed TLS session would skip the handshake check.
    if (curl_easy_setopt(handle, CURLOPT_FRESH_CONNECT, 1L) != CURLE_OK ||
        curl_easy_setopt(handle, CURLOPT_FORBID_REUSE, 1L) != CURLE_OK ||
        curl_easy_setopt(handle, CURLOPT_SSL_SESSIONID_CACHE, 0L) != CURLE_OK)
        return "this libcurl cannot keep a checked request off shared connections and TLS sessions";
    return {};
}

}  // namespace engine::net::detail
