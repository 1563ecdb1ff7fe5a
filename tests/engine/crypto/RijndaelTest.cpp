// The block cipher against OpenSSL's AES (128-bit block) and known answers, and the
// CBC layer's error cases.

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include <openssl/evp.h>

#include "TestBytes.h"
#include "engine/crypto/Cbc.h"
#include "engine/crypto/Rijndael.h"

namespace engine::crypto {
namespace {

using testing::FromHex;
using testing::PseudoRandom;

// Runs the project's Rijndael and CBC code against an independent AES, fixed block answers and
// deliberately malformed input. OpenSSL serves as the reference for the 128-bit block, which is
// the AES case; larger blocks are covered by fixed answers and by round trips. The round trips
// alone would not notice an error made the same way in both directions, so the fixed answers have
// to hold as well. The CBC tests build single blocks by hand to control the exact padding that
// CbcDecrypt meets.
Bytes OpenSslAesCbc(ByteView key, ByteView iv, ByteView plain, bool encrypt) {
    const EVP_CIPHER* algorithm = key.size() == 16   ? EVP_aes_128_cbc()
                                  : key.size() == 24 ? EVP_aes_192_cbc()
                                                     : EVP_aes_256_cbc();
    // The deleter frees the context on return, so no path needs its own call to
    // EVP_CIPHER_CTX_free.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
    // PKCS7 padding, which OpenSSL applies by default, adds at most one 16-byte block, so this is
    // room enough for the output.
    Bytes out(plain.size() + 16);
    int length = 0;
    int last = 0;
    EXPECT_EQ(EVP_CipherInit_ex2(context.get(), algorithm, key.data(), iv.data(), encrypt ? 1 : 0, nullptr),
              1);
    EXPECT_EQ(
        EVP_CipherUpdate(context.get(), out.data(), &length, plain.data(), static_cast<int>(plain.size())),
        1);
    // Final writes the last block behind what Update wrote. For 20 bytes of plain text Update
    // gives 16 and Final another 16, so the 36-byte buffer is then cut to 32.
    EXPECT_EQ(EVP_CipherFinal_ex(context.get(), out.data() + length, &last), 1);
    out.resize(static_cast<std::size_t>(length + last));
    return out;
}

TEST(Rijndael, Block128MatchesOpenSslAesInCbcWithPadding) {
    std::mt19937 generator(20240611);
    for (const std::size_t keySize : {16, 24, 32}) {
        for (int trial = 0; trial < 40; ++trial) {
            const Bytes key = PseudoRandom(generator, keySize);
            const Bytes iv = PseudoRandom(generator, 16);
            // Lengths around block edges and up to 64 blocks.
            const std::size_t size = trial < 34 ? static_cast<std::size_t>(trial) : 1000 + 8 * trial;
            const Bytes plain = PseudoRandom(generator, size);
            SCOPED_TRACE("key " + std::to_string(keySize) + " bytes, text " + std::to_string(size) +
                         " bytes");

            auto cipher = Rijndael::Create(key, BlockSize::Bits128);
            ASSERT_TRUE(cipher) << cipher.error();
            auto ours = CbcEncrypt(cipher.value(), iv, plain);
            ASSERT_TRUE(ours) << ours.error();
            const Bytes theirs = OpenSslAesCbc(key, iv, plain, true);
            EXPECT_EQ(ours.value(), theirs);

            // Deciphers OpenSSL's output rather than ours, so decryption is checked against
            // foreign cipher text even where the comparison above has failed.
            auto back = CbcDecrypt(cipher.value(), iv, theirs);
            ASSERT_TRUE(back) << back.error();
            EXPECT_EQ(back.value(), plain);
        }
    }
}

// FIPS-197 appendix C for the 128-bit block; for the larger blocks, answers of the
// .NET runtime's RijndaelManaged (mono 6.8), which the interop test also checks live.
TEST(Rijndael, KnownAnswersForEveryBlockAndKeySize) {
    // Key and plain text are counted off from the front of these strings, two digits a byte: a
    // 24-byte key is the first 48 digits, a 16-byte block the first 32.
    const std::string key = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
    const std::string plain = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
    struct Case {
        BlockSize block;
        std::size_t keyBytes;
        const char* cipher;
    };
    const Case cases[] = {
        {BlockSize::Bits128, 16, "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {BlockSize::Bits128, 24, "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {BlockSize::Bits128, 32, "8ea2b7ca516745bfeafc49904b496089"},
        {BlockSize::Bits192, 16, "281e1b9f0afbab002cc8d11c50208a5aa2309597dc5e68c6"},
        {BlockSize::Bits192, 24, "47a918cc621e0d6b9d603f872715d786ec1053a8d7083e45"},
        {BlockSize::Bits192, 32, "4995529beb2fa8cf286237bf0302cff446f8aeb8772425ec"},
        {BlockSize::Bits256, 16, "eb9b069f4395bb77bc033550eb43e012714f3da49dd026c3b30c4c585c49c1cd"},
        {BlockSize::Bits256, 24, "e4ac159fcbde846961862ba7274ea472ea9c0f0962721f41a53e89fc9e1e6f85"},
        {BlockSize::Bits256, 32, "86632a22a5f7f50f4f254acd6ea413dc1dbffa33cf7f0aa7f1a0c605464ab0bd"},
    };
    for (const Case& c : cases) {
        // The enumerator's value is the block size in bytes, although its name gives bits;
        // BlockBytes must agree with it.
        const std::size_t blockBytes = static_cast<std::size_t>(c.block);
        SCOPED_TRACE("block " + std::to_string(blockBytes * 8) + ", key " + std::to_string(c.keyBytes * 8));
        auto cipher = Rijndael::Create(FromHex(key.substr(0, 2 * c.keyBytes)), c.block);
        ASSERT_TRUE(cipher) << cipher.error();
        ASSERT_EQ(cipher.value().BlockBytes(), blockBytes);

        // In place, both ways.
        Bytes block = FromHex(plain.substr(0, 2 * blockBytes));
        // Input and output are the same buffer, so EncryptBlock and DecryptBlock must not read
        // input bytes they have already overwritten. The decryption below starts from the result
        // left here.
        cipher.value().EncryptBlock(block, block);
        EXPECT_EQ(block, FromHex(c.cipher));
        cipher.value().DecryptBlock(block, block);
        EXPECT_EQ(block, FromHex(plain.substr(0, 2 * blockBytes)));
    }
}

TEST(Rijndael, LargerBlocksRoundTripThroughCbcAndSurviveAMove) {
    std::mt19937 generator(7);
    for (const BlockSize block : {BlockSize::Bits192, BlockSize::Bits256}) {
        for (const std::size_t keySize : {16, 24, 32}) {
            auto created = Rijndael::Create(PseudoRandom(generator, keySize), block);
            ASSERT_TRUE(created) << created.error();
            // The cipher is moved out of its result before use, so the key schedule must travel
            // with it; everything below works on the moved-to object.
            const Rijndael cipher = std::move(created).value();
            const Bytes iv = PseudoRandom(generator, cipher.BlockBytes());
            for (const std::size_t size :
                 {std::size_t{0}, cipher.BlockBytes() - 1, cipher.BlockBytes(), std::size_t{777}}) {
                const Bytes plain = PseudoRandom(generator, size);
                auto sealed = CbcEncrypt(cipher, iv, plain);
                ASSERT_TRUE(sealed) << sealed.error();
                // A text that ends on a block edge still gains a full block of padding. 777 bytes
                // give 33 blocks of 24 (792 bytes) or 25 blocks of 32 (800 bytes).
                EXPECT_EQ(sealed.value().size(), (size / cipher.BlockBytes() + 1) * cipher.BlockBytes());
                auto opened = CbcDecrypt(cipher, iv, sealed.value());
                ASSERT_TRUE(opened) << opened.error();
                EXPECT_EQ(opened.value(), plain);
            }
        }
    }
}

TEST(Rijndael, RejectsKeysOfOtherLengths) {
    // 16, 24 and 32 are the accepted lengths. 20 is a whole number of 4-byte words and 64 a
    // multiple of 32, yet both must be refused.
    for (const std::size_t size : {0, 1, 15, 17, 20, 31, 33, 64}) {
        auto cipher = Rijndael::Create(Bytes(size, 0x42), BlockSize::Bits256);
        EXPECT_FALSE(cipher) << size;
        // The error has to name the offending length, so a caller can see what was passed.
        EXPECT_NE(cipher.error().find(std::to_string(size)), std::string::npos) << cipher.error();
    }
}

// Each last block is enciphered by hand (single-block CBC), so the padding that the
// decryption finds is exactly the one listed.
TEST(Cbc, DecryptRejectsBadPaddingAndShapes) {
    auto created = Rijndael::Create(Bytes(32, 0x11), BlockSize::Bits256);
    ASSERT_TRUE(created);
    const Rijndael& cipher = created.value();
    const Bytes iv(32, 0x22);

    // XOR with the vector and then one block encryption is CBC for a first block, without the
    // padding CbcEncrypt would add. The block is taken by value and must be 32 bytes long, as the
    // vector is indexed alongside it.
    auto sealLastBlock = [&](Bytes plainBlock) {
        for (std::size_t i = 0; i < plainBlock.size(); ++i) {
            plainBlock[i] ^= iv[i];
        }
        cipher.EncryptBlock(plainBlock, plainBlock);
        return plainBlock;
    };
    // Fills the block with 'a' and overwrites its end, so the tail alone decides what the padding
    // check sees.
    auto withTail = [](std::initializer_list<std::uint8_t> tail) {
        Bytes block(32, 0x61);
        std::copy(tail.begin(), tail.end(), block.end() - static_cast<std::ptrdiff_t>(tail.size()));
        return block;
    };

    struct Case {
        const char* name;
        Bytes cipherText;
        Bytes iv;
    };
    // 0x21 claims 33 pad bytes in a 32-byte block. In 03 02 03 the last byte asks for three equal
    // ones and the middle one differs. The short-vector case carries a valid pad of one byte, so
    // the vector's size is the one thing wrong with it.
    const Case cases[] = {
        {"pad byte zero", sealLastBlock(withTail({0x00})), iv},
        {"pad longer than the block", sealLastBlock(withTail({0x21})), iv},
        {"pad bytes disagree", sealLastBlock(withTail({0x03, 0x02, 0x03})), iv},
        {"pad of a whole block broken at its start", sealLastBlock([] {
             Bytes b(32, 0x20);
             // The last byte 0x20 claims the whole block as padding, so the check has to reach
             // back to byte 0 to find the mismatch.
             b[0] = 0x1f;
             return b;
         }()),
         iv},
        {"empty", {}, iv},
        {"ragged", Bytes(33, 0), iv},
        {"vector of a 128-bit block", sealLastBlock(withTail({0x01})), Bytes(16, 0x22)},
    };
    for (const Case& c : cases) {
        auto result = CbcDecrypt(cipher, c.iv, c.cipherText);
        EXPECT_FALSE(result) << c.name;
        EXPECT_FALSE(result.error().empty()) << c.name;
    }

    // The same construction with good pad bytes opens.
    auto good = CbcDecrypt(cipher, iv, sealLastBlock(withTail({0x02, 0x02})));
    ASSERT_TRUE(good) << good.error();
    // Two pad bytes are removed from 32, which leaves 30 of the filler.
    EXPECT_EQ(good.value(), Bytes(30, 0x61));
    // A block made up of 32 bytes of 0x20 is the padding of an empty text, so success with no
    // bytes is the right answer here, unlike for empty cipher text above.
    auto whole = CbcDecrypt(cipher, iv, sealLastBlock(Bytes(32, 0x20)));
    ASSERT_TRUE(whole) << whole.error();
    EXPECT_TRUE(whole.value().empty());
}

TEST(Cbc, EncryptRejectsAVectorOfTheWrongSize) {
    auto cipher = Rijndael::Create(Bytes(16, 1), BlockSize::Bits192);
    ASSERT_TRUE(cipher);
    // The 192-bit block needs a 24-byte vector. Key and text are the same in both calls, so the
    // vector's length alone decides between failure and success.
    EXPECT_FALSE(CbcEncrypt(cipher.value(), Bytes(16, 0), Bytes(5, 0)));
    EXPECT_TRUE(CbcEncrypt(cipher.value(), Bytes(24, 0), Bytes(5, 0)));
}

}  // namespace
}  // namespace engine::crypto
