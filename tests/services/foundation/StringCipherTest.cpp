/*
 * Checks the device pass phrase and the cipher that uses it. UniqueId keeps an identifier in the
 * key-value store and derives the pass phrase from it by a seeded shuffle; StringCipher then seals
 * texts under that phrase with a new salt and vector. The store and the fixed suffix are static
 * state, so the fixture sets both before a test and resets both after it. The cipher tests inherit
 * that fixture because they take their pass phrase from UniqueId.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/crypto/Base64.h"
#include "engine/testing/HeadlessWorld.h"
#include "services/foundation/Foundation/KeyValueStore/KeyValueStore.h"
#include "services/foundation/Utils/StringCipher.h"
#include "services/foundation/Utils/UniqueId.h"
#include "services/foundation/Utils/Utf16.h"
#include "tests/services/foundation/TestSupport.h"

using namespace VelmoraNet::Utils;
using VelmoraNet::Foundation::KeyValueStore;
using VelmoraNet::Foundation::NonPersistentKeyValueStore;

namespace {

// Nine Latin letters, seventeen punctuation marks, five Hangul syllables.
constexpr const char* kTestSuffix = "TestSuffx!#$%&()*+,-./:;<=가나다라마";

// Gives four hex digits per code unit, high digit first, so that unprintable units of a shuffled
// text can be recorded and compared.
std::string UnitsHex(std::u16string_view units) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char16_t u : units)
        for (int shift = 12; shift >= 0; shift -= 4) hex.push_back(kDigits[(u >> shift) & 0xf]);
    return hex;
}

// UniqueId::Shuffle(u"0123456789abcdef", 4242), as UTF-16 code units.
constexpr const char* kRecordedShuffle = "3900340000316265640000010001003300636138000132300001363566003700";

class UniqueIdTest : public ::testing::Test {
protected:
    // The suffix has 9 + 17 + 5 = 31 UTF-16 code units, the length the setting demands. A Hangul
    // syllable counts as one unit although it takes three bytes in UTF-8. EXPECT is used because a
    // fatal assertion cannot return from a constructor.
    UniqueIdTest() {
        KeyValueStore::SetInstance(std::make_shared<NonPersistentKeyValueStore>());
        EXPECT_TRUE(UniqueId::SetFixedSuffix(kTestSuffix));
    }
    ~UniqueIdTest() override {
        KeyValueStore::ResetInstance();
        UniqueId::ClearFixedSuffix();
    }
    engine::testing::HeadlessWorld world;
    velm_test::LoggerGuard logger;
};

TEST_F(UniqueIdTest, OneInstallationKeepsOnePassPhraseThatIsNotTheStoredText) {
    const auto first = UniqueId::GetUniqueId();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->size(), 63u);
    for (const char16_t unit : *first) EXPECT_NE(unit, 0) << "no code unit is 0";
    ASSERT_TRUE(KeyValueStore::HasKey("key"));
    const std::string stored = KeyValueStore::GetString("key");
    // The length is taken after conversion, since the store holds UTF-8 and its byte count can be
    // larger than 63.
    EXPECT_EQ(ToUtf16(stored).size(), 63u);
    EXPECT_NE(ToUtf16(stored), *first);
    // The second call starts from the stored text and must arrive at the same phrase, so the
    // derivation cannot contain anything random.
    EXPECT_EQ(UniqueId::GetUniqueId(), first);

    KeyValueStore::DeleteKey("key");
    const auto next = UniqueId::GetUniqueId();
    EXPECT_NE(next, first) << "a new installation gets a new identifier";
}

TEST_F(UniqueIdTest, TheShuffleIsStableAcrossBuilds) {
    // The pass phrase of every installation depends on it: a change would lock users out of the
    // refresh tokens they stored. The expected text was recorded from this build.
    const std::u16string shuffled = UniqueId::Shuffle(u"0123456789abcdef", 4242);
    // The recorded units show that bytes change places, not whole units: 6265 joins the bytes of
    // 'b' and 'e', and 3900 has '9' in its upper half. The four units 0001 stand where two zero
    // bytes met and the result was raised from 0 to 1.
    EXPECT_EQ(UnitsHex(shuffled), kRecordedShuffle);
    EXPECT_EQ(UniqueId::Shuffle(u"0123456789abcdef", 4242), shuffled);
    EXPECT_NE(UniqueId::Shuffle(u"0123456789abcdef", 4243), shuffled);
    // With only zero bytes, every order gives the same text, so this isolates the replacement of
    // 0.
    EXPECT_EQ(UniqueId::Shuffle(std::u16string(4, u'\0'), 1), std::u16string(4, u'\x01')) << "0 becomes 1";
}

TEST_F(UniqueIdTest, TheSharedGeneratorIsNeverReseeded) {
    ASSERT_TRUE(UniqueId::GetUniqueId().has_value());  // the identifier exists from here on
    // Draws a number after a fixed seed, then seeds again and draws with a GetUniqueId call in
    // between. If that call seeded the shared generator or drew from it, the second number would
    // almost surely differ.
    engine::Random::InitState(99);
    const int expected = engine::Random::Range(0, 1000000);
    engine::Random::InitState(99);
    ASSERT_TRUE(UniqueId::GetUniqueId().has_value());
    EXPECT_EQ(engine::Random::Range(0, 1000000), expected);
}

TEST_F(UniqueIdTest, WithoutTheSuffixSettingNoIdentifierIsMade) {
    // The fixture has set the suffix, so it is taken away first.
    UniqueId::ClearFixedSuffix();
    EXPECT_FALSE(UniqueId::GetUniqueId().has_value());
    EXPECT_FALSE(KeyValueStore::HasKey("key"));
    EXPECT_TRUE(world.log().Contains("the setting velmoranet.deviceKeySuffix is not set"));
    EXPECT_FALSE(UniqueId::SetFixedSuffix("too short")) << "31 code units or nothing";

    // The suffix is still unset here, since the short one was refused. The stored text is shorter
    // than the usual 63 units and is accepted all the same.
    KeyValueStore::SetString("key", "an identifier stored before");
    EXPECT_TRUE(UniqueId::GetUniqueId().has_value()) << "a stored identifier needs no suffix";
}

class StringCipherTest : public UniqueIdTest {};

TEST_F(StringCipherTest, EncipheringTwiceDiffersAndBothDecipher) {
    const std::u16string pass = *UniqueId::GetUniqueId();
    auto a = StringCipher::Encrypt("refresh-token-∆", pass);
    auto b = StringCipher::Encrypt("refresh-token-∆", pass);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.value(), b.value()) << "new salt and vector each time";
    EXPECT_EQ(StringCipher::Decrypt(a.value(), pass).value(), "refresh-token-∆");
    EXPECT_EQ(StringCipher::Decrypt(b.value(), pass).value(), "refresh-token-∆");

    auto empty = StringCipher::Encrypt("", pass);
    ASSERT_TRUE(empty);
    // 64 + 32 = 96 bytes, and Base64 turns every 3 bytes into 4 characters: 128, with no '=' at
    // the end.
    EXPECT_EQ(empty.value().size(), 128u) << "64 bytes of salt and vector and one filler block";
    EXPECT_EQ(StringCipher::Decrypt(empty.value(), pass).value(), "");
}

TEST_F(StringCipherTest, DamagedOrForeignTextsFailCleanly) {
    const std::u16string pass = *UniqueId::GetUniqueId();
    // 17 bytes: one block whose last 15 bytes are padding, so a change of the vector at those
    // places breaks the padding check every time.
    const std::string good = StringCipher::Encrypt("short-token-12345", pass).value();
    // The decoded layout is salt in bytes 0 to 31, vector in 32 to 63 and the single block in 64
    // to 95. The offsets of the cases below count on it.
    const engine::crypto::Bytes raw = engine::crypto::Base64Decode(good).value();
    auto encode = [](engine::crypto::Bytes bytes) { return engine::crypto::Base64Encode(bytes); };
    // Flips the lowest bit of one byte in a fresh copy, so the cases do not affect each other.
    // Offset 32 + 31 is the last byte of the vector and 32 + 20 lies above its first 17 bytes, so
    // both changes land in the padding of the opened block.
    auto flipped = [&](std::size_t at) {
        engine::crypto::Bytes b = raw;
        b[at] ^= 0x01;
        return encode(b);
    };
    // Keeps the first n bytes; n must not exceed the 96 of the raw text. 64 + 31 leaves the block
    // one byte short.
    auto cut = [&](std::size_t n) { return encode(engine::crypto::Bytes(raw.begin(), raw.begin() + n)); };
    engine::crypto::Bytes foreign(96);
    // A fixed pattern starting 11, 48, 85. Its 96 bytes are as many as a good text has, so the
    // length is not what gives it away.
    for (std::size_t i = 0; i < foreign.size(); ++i) foreign[i] = static_cast<std::uint8_t>(i * 37 + 11);

    struct Case {
        const char* what;
        std::string text;
        std::u16string passPhrase;
    };
    const std::u16string other = u"someone else's phrase";
    const Case cases[] = {
        {"empty text", "", pass},
        {"not Base64", "not base64 at all!", pass},
        {"Base64 with a line break", good.substr(0, 64) + "\n" + good.substr(64), pass},
        {"Base64 without its padding", good.substr(0, good.size() - 2), pass},
        {"fewer than 64 bytes", cut(60), pass},
        {"salt and vector only", cut(64), pass},
        {"ragged last block", cut(64 + 31), pass},
        {"vector changed in the padding", flipped(32 + 31), pass},
        {"vector changed inside the padding", flipped(32 + 20), pass},
        {"salt changed", flipped(0), pass},
        {"wrong pass phrase", good, other},
        {"foreign bytes", encode(foreign), pass},
    };
    for (const Case& c : cases) {
        auto result = StringCipher::Decrypt(c.text, c.passPhrase);
        EXPECT_FALSE(result.ok()) << c.what;
        EXPECT_FALSE(result.error().empty()) << c.what;
    }
    // Shows that the failures above came from the damage and not from the text they were made of.
    EXPECT_EQ(StringCipher::Decrypt(good, pass).value(), "short-token-12345") << "the undamaged text still opens";
}

}  // namespace
