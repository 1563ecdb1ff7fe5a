/*
 * Checks the ranges first and then lets OpenSSL derive the key, so that a bad argument gets a
 * readable message instead of an OpenSSL code.
 */
#include "engine/crypto/Pbkdf2.h"

#include <climits>
#include <string>

#include <openssl/err.h>
#include <openssl/evp.h>

namespace engine::crypto {

Result<Bytes> Pbkdf2HmacSha1(ByteView password, ByteView salt, unsigned iterations, std::size_t length) {
    if (iterations == 0 || iterations > INT_MAX) {
        return Error{"PBKDF2 needs between 1 and " + std::to_string(INT_MAX) + " iterations"};
    }
    // These sizes are cast to int below, and a larger value would not survive the cast.
    if (length == 0 || length > INT_MAX || password.size() > INT_MAX || salt.size() > INT_MAX) {
        return Error{"PBKDF2 input or output length out of range"};
    }
    // An empty password or salt may arrive as a null pointer with length 0, which OpenSSL accepts.
    Bytes key(length);
    // HMAC-SHA1 yields 20 bytes a block, so a 32-byte key takes two blocks, the second cut to 12
    // bytes, and each costs the full iteration count.
    const int done =
        PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password.data()), static_cast<int>(password.size()),
                          salt.data(), static_cast<int>(salt.size()), static_cast<int>(iterations),
                          EVP_sha1(), static_cast<int>(length), key.data());
    if (done != 1) {
        Wipe(key);
        const unsigned long code = ERR_get_error();
        ERR_clear_error();
        return Error{"PBKDF2 failed (OpenSSL error " + std::to_string(code) + ")"};
    }
    return key;
}

}  // namespace engine::crypto
