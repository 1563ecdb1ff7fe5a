/*
 * Forwards encryption and decryption to one shared password cipher, which does the work and
 * reports failures through its result.
 */
#include "services/foundation/Utils/StringCipher.h"

namespace VelmoraNet::Utils {
namespace {

const engine::crypto::PasswordCipher& Cipher() {
    // Built on first use; the language makes this initialisation thread-safe, so concurrent first
    // calls are fine.
    static const engine::crypto::PasswordCipher cipher;  // the system's random source
    return cipher;
}

}  // namespace

engine::crypto::Result<std::string> StringCipher::Encrypt(std::string_view plainText, std::u16string_view passPhrase) {
    return Cipher().Encrypt(plainText, passPhrase);
}

engine::crypto::Result<std::string> StringCipher::Decrypt(std::string_view cipherText, std::u16string_view passPhrase) {
    return Cipher().Decrypt(cipherText, passPhrase);
}

}  // namespace VelmoraNet::Utils
