/*
 * Encrypts and decrypts byte strings in cipher block chaining mode with PKCS7 padding, on top of a
 * Rijndael object whose block size sets both the IV length and the padding. Each direction checks
 * the IV, then walks the data block by block, with a pointer to the previous cipher block that
 * starts at the IV. The IV is not part of the output, so decryption needs the same one supplied
 * again.
 */
#include "engine/crypto/Cbc.h"

#include <algorithm>
#include <string>

namespace engine::crypto {
namespace {

Result<void> CheckIv(const Rijndael& cipher, ByteView iv) {
    if (iv.size() != cipher.BlockBytes()) {
        return Error{"initialisation vector must be " + std::to_string(cipher.BlockBytes()) + " bytes, not " +
                     std::to_string(iv.size())};
    }
    return {};
}

// The PKCS7 check without branches on the deciphered bytes: it reads the whole last
// block whatever the pad length, so its timing does not tell one byte from another.
bool PaddingChecks(ByteView lastBlock, std::size_t& padLength) {
    const std::size_t blockSize = lastBlock.size();
    const std::uint8_t n = lastBlock.back();
    unsigned bad = static_cast<unsigned>(n == 0) | static_cast<unsigned>(n > blockSize);
    // With a 16-byte block and n = 3, inPad is 1 for i = 13, 14 and 15 only, so just those bytes
    // can set bad here.
    for (std::size_t i = 0; i < blockSize; ++i) {
        // Bytes in the last n positions must equal n.
        const unsigned inPad = static_cast<unsigned>(blockSize - i <= n);
        bad |= inPad & static_cast<unsigned>(lastBlock[i] != n);
    }
    padLength = n;
    return bad == 0;
}

}  // namespace

Result<Bytes> CbcEncrypt(const Rijndael& cipher, ByteView iv, ByteView plain) {
    if (auto check = CheckIv(cipher, iv); !check) {
        return Error{check.error()};
    }
    const std::size_t blockSize = cipher.BlockBytes();
    // The pad is 1 to blockSize bytes, never 0: with 16-byte blocks, 5 bytes gain 11 and 16 bytes
    // gain a whole block of 16.
    const std::size_t pad = blockSize - plain.size() % blockSize;
    Bytes out(plain.size() + pad);
    std::copy(plain.begin(), plain.end(), out.begin());
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(plain.size()), out.end(),
              static_cast<std::uint8_t>(pad));

    const std::uint8_t* chain = iv.data();
    for (std::size_t offset = 0; offset < out.size(); offset += blockSize) {
        const std::span<std::uint8_t> block(out.data() + offset, blockSize);
        for (std::size_t i = 0; i < blockSize; ++i) {
            block[i] ^= chain[i];
        }
        cipher.EncryptBlock(block, block);
        // The block now holds cipher text. The pointer stays valid because out is not resized
        // inside the loop.
        chain = block.data();
    }
    return out;
}

Result<Bytes> CbcDecrypt(const Rijndael& cipher, ByteView iv, ByteView cipherText) {
    if (auto check = CheckIv(cipher, iv); !check) {
        return Error{check.error()};
    }
    const std::size_t blockSize = cipher.BlockBytes();
    if (cipherText.empty() || cipherText.size() % blockSize != 0) {
        return Error{"cipher text of " + std::to_string(cipherText.size()) +
                     " bytes is not a whole, non-zero number of " + std::to_string(blockSize) +
                     "-byte blocks"};
    }
    Bytes out(cipherText.size());
    const std::uint8_t* chain = iv.data();
    for (std::size_t offset = 0; offset < cipherText.size(); offset += blockSize) {
        const std::span<std::uint8_t> block(out.data() + offset, blockSize);
        cipher.DecryptBlock(cipherText.subspan(offset, blockSize), block);
        for (std::size_t i = 0; i < blockSize; ++i) {
            block[i] ^= chain[i];
        }
        // Chain from the input, since the same block in out already holds plain text.
        chain = cipherText.data() + offset;
    }
    std::size_t padLength = 0;
    if (!PaddingChecks(ByteView(out).last(blockSize), padLength)) {
        Wipe(out);
        return Error{"padding check failed: wrong key or damaged cipher text"};
    }
    // The check has bounded padLength to 1 through blockSize, so this cannot underflow; a block of
    // nothing but padding gives an empty result.
    out.resize(out.size() - padLength);
    return out;
}

}  // namespace engine::crypto
