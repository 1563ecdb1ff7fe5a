// Digests, HMAC and PBKDF2 against their published test vectors.

#include <gtest/gtest.h>

#include <random>

#include "TestBytes.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Pbkdf2.h"

namespace engine::crypto {
namespace {

using testing::FromHex;

// Compares the one-shot helpers, the incremental Digest object, HmacSha256 and Pbkdf2HmacSha1 with
// fixed lower-case hex answers. The first test checks Md5 and Sha256 on known messages; the second
// then uses them as the reference for a Digest fed piece by piece. Results carry either a value or
// an error, so the table loops assert success before they read the value. The tests share no state
// and can run in any order.
TEST(Digest, PublishedVectors) {
    // RFC 1321 appendix A.5 and FIPS 180-2 appendix B.
    struct Case {
        DigestKind kind;
        std::string message;
        const char* hex;
    };
    // The 56-letter SHA-256 message needs 9 more bytes for the 0x80 marker and the 64-bit length,
    // 65 in all, so its padding spills into a second 64-byte block. The 80-digit MD5 message is
    // longer than a block even before padding.
    const Case cases[] = {
        {DigestKind::Md5, "", "d41d8cd98f00b204e9800998ecf8427e"},
        {DigestKind::Md5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {DigestKind::Md5, "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {DigestKind::Md5, "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {DigestKind::Sha256, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {DigestKind::Sha256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {DigestKind::Sha256, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const Case& c : cases) {
        auto digest = c.kind == DigestKind::Md5 ? Md5(AsBytes(c.message)) : Sha256(AsBytes(c.message));
        ASSERT_TRUE(digest) << digest.error();
        EXPECT_EQ(ToHex(digest.value()), c.hex) << c.message;
    }
    auto hex = Md5Hex(AsBytes("abc"));
    ASSERT_TRUE(hex);
    EXPECT_EQ(hex.value(), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Digest, PiecesGiveTheDigestOfTheWholeAndFinalSpendsIt) {
    std::mt19937 generator(3);
    const Bytes data = testing::PseudoRandom(generator, 10000);
    for (const DigestKind kind : {DigestKind::Md5, DigestKind::Sha256}) {
        auto whole = kind == DigestKind::Md5 ? Md5(data) : Sha256(data);
        ASSERT_TRUE(whole);
        Digest pieces(kind);
        // 10000 bytes in steps of 997 make ten full pieces and a last one of 30. Since 997 is no
        // multiple of the 64-byte block, pieces end inside a block and the remainder has to carry
        // over to the next Update.
        for (std::size_t at = 0; at < data.size(); at += 997) {
            pieces.Update(ByteView(data).subspan(at, std::min<std::size_t>(997, data.size() - at)));
        }
        auto joined = pieces.Final();
        ASSERT_TRUE(joined) << joined.error();
        EXPECT_EQ(joined.value(), whole.value());

        // The result of Update is not looked at here; the refusal has to show in the second Final,
        // which must fail rather than return a digest.
        pieces.Update(std::string_view("more"));
        EXPECT_FALSE(pieces.Final());
    }
}

TEST(HmacSha256, Rfc4231Vectors) {
    struct Case {
        Bytes key;
        std::string message;
        const char* hex;
    };
    const Case cases[] = {
        {Bytes(20, 0x0b), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {Bytes{'J', 'e', 'f', 'e'}, "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        // Test case 6: a key longer than the block is hashed first.
        {Bytes(131, 0xaa), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        // An empty key is a valid HMAC key.
        {Bytes{}, "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
    };
    for (const Case& c : cases) {
        auto mac = HmacSha256(c.key, AsBytes(c.message));
        ASSERT_TRUE(mac) << mac.error();
        EXPECT_EQ(ToHex(mac.value()), c.hex) << c.message;
    }
}

TEST(Pbkdf2HmacSha1, Rfc6070VectorsAndBadArguments) {
    struct Case {
        // Password and salt are std::string because the last case holds NUL bytes: the explicit
        // lengths 9 and 5 keep what follows them, which a const char* would lose.
        std::string password;
        std::string salt;
        unsigned iterations;
        std::size_t length;
        const char* hex;
    };
    // The 25-byte key is longer than one 20-byte SHA-1 output, so it takes a second PBKDF2 block,
    // of which 5 bytes are kept.
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16,
         "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Case& c : cases) {
        auto key = Pbkdf2HmacSha1(AsBytes(c.password), AsBytes(c.salt), c.iterations, c.length);
        ASSERT_TRUE(key) << key.error();
        EXPECT_EQ(ToHex(key.value()), c.hex) << c.password << " " << c.iterations;
    }
    // An empty pass phrase derives a key like any other.
    auto empty = Pbkdf2HmacSha1({}, AsBytes("saltsalt"), 1000, 32);
    ASSERT_TRUE(empty) << empty.error();
    EXPECT_EQ(empty.value().size(), 32u);

    // Zero iterations and a zero key length must come back as errors, not as an empty or underived
    // key.
    EXPECT_FALSE(Pbkdf2HmacSha1(AsBytes("p"), AsBytes("salt"), 0, 32));
    EXPECT_FALSE(Pbkdf2HmacSha1(AsBytes("p"), AsBytes("salt"), 1, 0));
}

}  // namespace
}  // namespace engine::crypto
