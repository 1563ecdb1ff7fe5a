// The pass-phrase cipher: round trips, layout, pass-phrase forms, and a table of
// damaged or foreign cipher texts that must each fail cleanly.

#include <gtest/gtest.h>

#include "TestBytes.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Cbc.h"
#include "engine/crypto/PasswordCipher.h"
#include "engine/crypto/Pbkdf2.h"
#include "engine/crypto/Rijndael.h"

namespace engine::crypto {
namespace {

// Seals texts with PasswordCipher, opens them again and takes the sealed form apart. A sealed text
// is Base64 over a 32-byte salt, a 32-byte vector and a CBC body of 32-byte blocks; the tests
// strip the Base64 to measure that layout, rebuild it by hand or damage it at a chosen byte. The
// layout and damage tests replace the random source with a counting one, so their salts and
// vectors are the same in each run. Changing the iteration count, key size or order of the parts
// breaks the tests that derive the key themselves.
Bytes Decoded(const std::string& text) {
    auto bytes = Base64Decode(text);
    // EXPECT rather than ASSERT, since ASSERT needs a function that returns void. The test goes on
    // with empty bytes, so the size checks of the callers fail too instead of reading a missing
    // value.
    EXPECT_TRUE(bytes) << bytes.error();
    return bytes ? bytes.value() : Bytes{};
}

TEST(PasswordCipher, RoundTripsTextsOfManyLengthsWithBothPassPhraseForms) {
    const PasswordCipher cipher;
    const std::string texts[] = {
        "",
        "a",
        std::string(31, 'x'),
        std::string(32, 'y'),
        std::string(33, 'z'),
        "Grüße, 世界 — 🎲 한국어",
        std::string(1200, 'T'),
    };
    for (const std::string& text : texts) {
        auto sealed = cipher.Encrypt(text, std::string_view("pass phrase"));
        ASSERT_TRUE(sealed) << sealed.error();
        // Padding adds 1 to 32 bytes, so a text that fills its blocks gains a whole one: 31 bytes
        // seal to 64 + 32 = 96, while 32 and 33 bytes both seal to 64 + 64 = 128.
        EXPECT_EQ(Decoded(sealed.value()).size(), 64 + (text.size() / 32 + 1) * 32) << text;
        auto opened = cipher.Decrypt(sealed.value(), std::string_view("pass phrase"));
        ASSERT_TRUE(opened) << opened.error();
        EXPECT_EQ(opened.value(), text);

        auto sealed16 = cipher.Encrypt(text, std::u16string_view(u"pass phrase"));
        ASSERT_TRUE(sealed16) << sealed16.error();
        // Sealed with the UTF-16 form but opened with the UTF-8 one, so both overloads must arrive
        // at the same key.
        auto opened16 = cipher.Decrypt(sealed16.value(), std::string_view("pass phrase"));
        ASSERT_TRUE(opened16) << opened16.error();
        EXPECT_EQ(opened16.value(), text);
    }
}

TEST(PasswordCipher, EmptyTextIs96BytesAnd128CharactersAndNeverRepeats) {
    const PasswordCipher cipher;
    auto first = cipher.Encrypt("", std::string_view("k"));
    auto second = cipher.Encrypt("", std::string_view("k"));
    ASSERT_TRUE(first && second);
    // 96 bytes are 32 groups of three, and each group becomes four characters: 128, with no '=' at
    // the end.
    EXPECT_EQ(first.value().size(), 128u);
    EXPECT_EQ(Decoded(first.value()).size(), 96u);
    EXPECT_NE(first.value(), second.value());  // new salt and vector each time
    EXPECT_TRUE(cipher.Decrypt(first.value(), std::string_view("k")));
    EXPECT_TRUE(cipher.Decrypt(second.value(), std::string_view("k")));
}

TEST(PasswordCipher, SaltComesFirstThenTheVector) {
    const PasswordCipher cipher(testing::CountingRandom());
    auto sealed = cipher.Encrypt("layout", std::string_view("pass"));
    ASSERT_TRUE(sealed);
    const Bytes bytes = Decoded(sealed.value());
    ASSERT_EQ(bytes.size(), 96u);
    // The counting source hands out 1 to 64 over the two requests, so these values show the salt
    // was drawn before the vector and that both are stored unchanged.
    for (std::size_t i = 0; i < 64; ++i) {
        EXPECT_EQ(bytes[i], i + 1) << i;
    }
    // The key comes from the salt alone, the chain from the vector alone.
    auto key = Pbkdf2HmacSha1(AsBytes("pass"), ByteView(bytes).first(32), 1000, 32);
    ASSERT_TRUE(key);
    auto rijndael = Rijndael::Create(key.value(), BlockSize::Bits256);
    ASSERT_TRUE(rijndael);
    auto plain = CbcDecrypt(rijndael.value(), ByteView(bytes).subspan(32, 32), ByteView(bytes).subspan(64));
    ASSERT_TRUE(plain) << plain.error();
    EXPECT_EQ(std::string(plain.value().begin(), plain.value().end()), "layout");
}

TEST(PasswordCipher, Utf16PassPhraseDerivesTheKeyOfItsUtf8Form) {
    const PasswordCipher cipher;
    struct Case {
        std::u16string utf16;
        std::string utf8;
    };
    // The UTF-8 literal is split before "b" because a hex escape takes in as many hex digits as
    // follow; joined, the b would become part of \xbd. The last case shows that U+FFFE is encoded
    // as it is and not replaced.
    const Case cases[] = {
        {u"Paß 한국 😀", "Paß 한국 😀"},
        // Code units that are half of no pair become U+FFFD, as in the .NET runtime.
        {std::u16string{u'a', char16_t(0xd800), u'b', char16_t(0xdc00), char16_t(0xdc00), char16_t(0xd800)},
         "a\xef\xbf\xbd"
         "b\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {std::u16string{char16_t(0xfffe), char16_t(0x0001)}, "\xef\xbf\xbe\x01"},
    };
    for (const Case& c : cases) {
        auto sealed = cipher.Encrypt("token", std::u16string_view(c.utf16));
        ASSERT_TRUE(sealed) << sealed.error();
        auto opened = cipher.Decrypt(sealed.value(), std::string_view(c.utf8));
        ASSERT_TRUE(opened) << c.utf8 << ": " << opened.error();
        EXPECT_EQ(opened.value(), "token");
    }
}

TEST(PasswordCipher, EncryptFailsForAFailingRandomSourceOrNonUtf8Text) {
    const PasswordCipher broken([](std::span<std::uint8_t>) -> Result<void> { return Error{"no entropy"}; });
    auto sealed = broken.Encrypt("text", std::string_view("pass"));
    ASSERT_FALSE(sealed);
    // The message of the random source must survive inside the error of Encrypt, whatever text is
    // put around it.
    EXPECT_NE(sealed.error().find("no entropy"), std::string::npos);

    const PasswordCipher cipher;
    // In order: a byte that UTF-8 never uses, a lead byte without its continuation, an encoded
    // surrogate (U+D800) and an overlong '/'.
    for (const std::string text : {"\xff", "a\xc3", "\xed\xa0\x80", "\xc0\xaf"}) {
        EXPECT_FALSE(cipher.Encrypt(text, std::string_view("pass"))) << text;
    }
}

// A text of the right shape whose deciphered bytes are not UTF-8.
std::string SealedBytes(ByteView plain, std::string_view passPhrase) {
    // Built by hand because Encrypt refuses text that is not UTF-8. The derivation and the order
    // of salt, vector and body must stay the same as in PasswordCipher, or Decrypt would fail for
    // another reason than the one under test.
    const Bytes salt(32, 0x5a);
    const Bytes iv(32, 0xa5);
    auto key = Pbkdf2HmacSha1(AsBytes(passPhrase), salt, 1000, 32);
    auto rijndael = Rijndael::Create(key.value(), BlockSize::Bits256);
    auto body = CbcEncrypt(rijndael.value(), iv, plain);
    Bytes all = salt;
    all.insert(all.end(), iv.begin(), iv.end());
    all.insert(all.end(), body.value().begin(), body.value().end());
    return Base64Encode(all);
}

TEST(PasswordCipher, DamagedOrForeignTextsFailWithAnError) {
    // Fixed salts and vectors matter here: a wrong key deciphers to noise that can end in valid
    // padding by chance, so with random ones a case could pass in one run and fail in another.
    const PasswordCipher cipher(testing::CountingRandom());
    auto sealedEmpty = cipher.Encrypt("", std::string_view("pass"));
    auto sealedLong = cipher.Encrypt(std::string(40, 'r'), std::string_view("pass"));
    ASSERT_TRUE(sealedEmpty && sealedLong);
    const Bytes empty = Decoded(sealedEmpty.value());
    const Bytes longer = Decoded(sealedLong.value());

    // Takes the bytes by value, so the sealed originals stay intact for the other cases and the
    // final check.
    auto changed = [](Bytes bytes, std::size_t at, std::uint8_t mask) {
        bytes[at] ^= mask;
        return Base64Encode(bytes);
    };
    auto cut = [](const Bytes& bytes, std::size_t size) { return Base64Encode(ByteView(bytes).first(size)); };
    auto aes = Rijndael::Create(Bytes(32, 1), BlockSize::Bits128);
    ASSERT_TRUE(aes);
    // 64 filler bytes stand where salt and vector would be. The 10-byte text makes a 16-byte AES
    // body, which is no whole 32-byte block.
    Bytes foreign(64, 7);
    const Bytes aesBody = CbcEncrypt(aes.value(), Bytes(16, 0), AsBytes("some token")).value();
    foreign.insert(foreign.end(), aesBody.begin(), aesBody.end());

    struct Case {
        const char* name;
        std::string text;
        std::string passPhrase = "pass";
    };
    // "last block cut off" leaves a block of 32 'r', whose last byte 0x72 (114) is too large for a
    // pad. The vector change flips the last deciphered byte of the empty text from 0x20 to 0x21,
    // one more than the block holds.
    const Case cases[] = {
        {"empty text", ""},
        {"not Base64", "%%%%"},
        {"line break inside", sealedEmpty.value().substr(0, 64) + "\n" + sealedEmpty.value().substr(64)},
        {"missing padding", sealedEmpty.value().substr(0, 126)},
        {"63 bytes", cut(empty, 63)},
        {"salt and vector only", cut(empty, 64)},
        {"ragged body", cut(longer, 64 + 31)},
        {"last block cut off", cut(longer, 96)},
        {"wrong pass phrase", sealedLong.value(), "Pass"},
        {"empty pass phrase", sealedLong.value(), ""},
        {"salt changed", changed(longer, 0, 0x01)},
        {"vector changed under the padding", changed(empty, 63, 0x01)},
        {"last block changed", changed(longer, longer.size() - 1, 0x80)},
        {"128-bit block construction", Base64Encode(foreign)},
        {"deciphers to bytes that are not UTF-8", SealedBytes(AsBytes("ok \xff\xfe"), "pass")},
    };
    for (const Case& c : cases) {
        auto opened = cipher.Decrypt(c.text, std::string_view(c.passPhrase));
        EXPECT_FALSE(opened) << c.name;
        EXPECT_NE(opened.error().find("cannot decipher"), std::string::npos)
            << c.name << ": " << opened.error();
    }
    // The untouched texts still open, so the failures above are the damage's.
    EXPECT_TRUE(cipher.Decrypt(sealedEmpty.value(), std::string_view("pass")));
    EXPECT_TRUE(cipher.Decrypt(sealedLong.value(), std::string_view("pass")));
    // Good text from SealedBytes opens, which ties the failure of its non-UTF-8 case to the text
    // check and not to the construction.
    EXPECT_TRUE(cipher.Decrypt(SealedBytes(AsBytes("ok"), "pass"), std::string_view("pass")));
}

}  // namespace
}  // namespace engine::crypto
