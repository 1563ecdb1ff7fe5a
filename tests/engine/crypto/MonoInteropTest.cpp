// Interop with the .NET runtime (mono): its RijndaelManaged in CBC with PKCS7 for
// every block and key size, and the whole pass-phrase construction in both
// directions (mono enciphers and we decipher; we encipher and mono deciphers).
//
// One test, so the peer is compiled once (mcs) and run once (mono) per test run: all
// requests go in one file, all answers come back in one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "TestBytes.h"
#include "engine/crypto/Cbc.h"
#include "engine/crypto/PasswordCipher.h"
#include "engine/crypto/Rijndael.h"
#include "tests/support/ExternalProgram.h"

namespace engine::crypto {
namespace {

namespace fs = std::filesystem;
using testing::FromHex;

std::string UnitsHex(std::u16string_view units) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char16_t u : units) {
        for (int shift = 12; shift >= 0; shift -= 4) {
            hex.push_back(kDigits[(u >> shift) & 0xf]);
        }
    }
    return hex;
}

struct CbcRequest {
    BlockSize block;
    Bytes key;
    Bytes iv;
    Bytes plain;
    Bytes ours;
};

struct TextRequest {
    std::string plain;
    std::u16string passPhrase;
    std::string ours;  // our cipher text, for mono to decipher
};

TEST(MonoInterop, RijndaelManagedAndTheStringConstructionAgreeBothWays) {
    const auto mono = vor::test::MonoTools::Find();
    if (!mono) {
        GTEST_SKIP()
            << "mono or mcs is not installed (Debian package mono-devel): the .NET interop was not run";
    }
    vor::test::ScratchFolder scratch("vor-crypto-interop");
    ASSERT_FALSE(scratch.path.empty()) << "cannot create a temporary folder";

    // 1. Requests: CBC over every block and key size, then the texts.
    std::mt19937 generator(424242);
    std::vector<CbcRequest> cbc;
    for (const BlockSize block : {BlockSize::Bits128, BlockSize::Bits192, BlockSize::Bits256}) {
        const std::size_t blockBytes = static_cast<std::size_t>(block);
        for (const std::size_t keyBytes : {16, 24, 32}) {
            for (const std::size_t size : {std::size_t{0}, std::size_t{1}, blockBytes - 1, blockBytes,
                                           std::size_t{100}, std::size_t{1000}}) {
                CbcRequest r{block,
                             testing::PseudoRandom(generator, keyBytes),
                             testing::PseudoRandom(generator, blockBytes),
                             testing::PseudoRandom(generator, size),
                             {}};
                auto cipher = Rijndael::Create(r.key, block);
                ASSERT_TRUE(cipher);
                auto sealed = CbcEncrypt(cipher.value(), r.iv, r.plain);
                ASSERT_TRUE(sealed);
                r.ours = sealed.value();
                cbc.push_back(std::move(r));
            }
        }
    }
    const std::string plains[] = {
        "",
        "a",
        std::string(31, 'b'),
        std::string(32, 'c'),
        "Grüße, 世界 — 🎲 한국어 ✓",
        std::string(500, 'r') + "/token",
    };
    const std::u16string passPhrases[] = {
        u"pass phrase",
        // The make-up of a device pass phrase: hex digits, Latin letters, punctuation, Hangul.
        u"0f1e2d3c4b5a69788796a5b4c3d2e1f0AbcdEfghI!#$%&()*+,-./:;<=>가나다라마",
        // Shuffled bytes give arbitrary code units, lone surrogates among them.
        std::u16string{char16_t(0xd83d), u'x', char16_t(0xdca9), char16_t(0xdc00), char16_t(0xd800),
                       char16_t(0x0101), char16_t(0xfffe), char16_t(0x0001), char16_t(0xd83d),
                       char16_t(0xde00)},
    };
    const PasswordCipher cipher;
    std::vector<TextRequest> texts;
    for (const std::string& plain : plains) {
        for (const std::u16string& pass : passPhrases) {
            auto sealed = cipher.Encrypt(plain, std::u16string_view(pass));
            ASSERT_TRUE(sealed) << sealed.error();
            texts.push_back({plain, pass, sealed.value()});
        }
    }

    std::ofstream requests(scratch.path / "requests.txt", std::ios::binary);
    for (const CbcRequest& r : cbc) {
        requests << "cbc\t" << static_cast<std::size_t>(r.block) * 8 << '\t' << ToHex(r.key) << '\t'
                 << ToHex(r.iv) << '\t' << ToHex(r.plain) << '\n';
    }
    for (const TextRequest& t : texts) {
        requests << "encrypt\t" << UnitsHex(t.passPhrase) << '\t' << ToHex(AsBytes(t.plain)) << '\n';
        requests << "decrypt\t" << UnitsHex(t.passPhrase) << '\t' << t.ours << '\n';
    }
    requests.close();

    // 2. Compile and run the peer once.
    const fs::path source = fs::path(VOR_TEST_DATA) / "interop" / "RijndaelPeer.cs";
    const fs::path program = scratch.path / "RijndaelPeer.exe";
    ASSERT_EQ(mono->Compile({source}, program, scratch.path / "mcs.txt"), 0)
        << vor::test::ReadFile(scratch.path / "mcs.txt");
    ASSERT_EQ(mono->Run(program, {(scratch.path / "requests.txt").string()}, scratch.path / "answers.txt"), 0);
    std::vector<std::string> answers;
    std::stringstream lines(vor::test::ReadFile(scratch.path / "answers.txt"));
    for (std::string line; std::getline(lines, line);) {
        answers.push_back(line);
    }
    ASSERT_EQ(answers.size(), cbc.size() + 2 * texts.size());

    // 3. Check every answer.
    std::size_t at = 0;
    for (const CbcRequest& r : cbc) {
        SCOPED_TRACE("CBC block " + std::to_string(static_cast<std::size_t>(r.block) * 8) + ", key " +
                     std::to_string(r.key.size() * 8) + ", " + std::to_string(r.plain.size()) + " bytes");
        const std::string& theirs = answers[at++];
        EXPECT_EQ(theirs, ToHex(r.ours));
        auto rijndael = Rijndael::Create(r.key, r.block);
        auto opened = CbcDecrypt(rijndael.value(), r.iv, FromHex(theirs));
        ASSERT_TRUE(opened) << opened.error();
        EXPECT_EQ(opened.value(), r.plain);
    }
    for (const TextRequest& t : texts) {
        SCOPED_TRACE("text of " + std::to_string(t.plain.size()) + " bytes, pass phrase " +
                     UnitsHex(t.passPhrase));
        const std::string& theirSealed = answers[at++];
        auto opened = cipher.Decrypt(theirSealed, std::u16string_view(t.passPhrase));
        ASSERT_TRUE(opened) << "mono's text " << theirSealed << ": " << opened.error();
        EXPECT_EQ(opened.value(), t.plain);

        const std::string& theirOpened = answers[at++];
        EXPECT_EQ(theirOpened, ToHex(AsBytes(t.plain))) << "mono could not decipher " << t.ours;
    }
}

}  // namespace
}  // namespace engine::crypto
