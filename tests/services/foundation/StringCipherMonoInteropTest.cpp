// StringCipher with the device pass phrase of UniqueId (its suffix from the setting) against the
// .NET runtime: mono's RijndaelManaged (256-bit block) and Rfc2898DeriveBytes, through the C#
// peer of the crypto module's interop test. Both directions, texts of several lengths, empty and
// non-ASCII ones among them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/HeadlessWorld.h"
#include "services/foundation/Foundation/KeyValueStore/KeyValueStore.h"
#include "services/foundation/Utils/StringCipher.h"
#include "services/foundation/Utils/UniqueId.h"
#include "tests/services/foundation/TestSupport.h"
#include "tests/support/ExternalProgram.h"

using namespace VelmoraNet::Utils;
using VelmoraNet::Foundation::KeyValueStore;
using VelmoraNet::Foundation::NonPersistentKeyValueStore;

namespace {

namespace fs = std::filesystem;

// Writes two digits per byte, high half first. The loop variable is unsigned because a plain char
// from 0x80 up could be negative and index outside the table: 0xC3 gives "c3".
std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char b : bytes) {
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 0xf]);
    }
    return hex;
}

// Writes four digits per code unit, highest first, so the text does not depend on the byte order
// of the machine. Lone surrogates survive this form, which valid UTF-8 could not carry. U+00D8
// gives "00d8".
std::string UnitsHex(std::u16string_view units) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char16_t u : units)
        for (int shift = 12; shift >= 0; shift -= 4) hex.push_back(kDigits[(u >> shift) & 0xf]);
    return hex;
}

// A valid pair is skipped as a whole, so a low surrogate that the loop meets has no partner before
// it. D83C DFB2 passes, DFB2 D83C is caught at its first unit, and a high surrogate at the very
// end is caught by the size check.
bool HasLoneSurrogate(std::u16string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool high = s[i] >= 0xD800 && s[i] <= 0xDBFF, low = s[i] >= 0xDC00 && s[i] <= 0xDFFF;
        if (low) return true;
        if (high) {
            if (i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF)
                ++i;
            else
                return true;
        }
    }
    return false;
}


TEST(StringCipherMonoInterop, DevicePassPhraseTextsOpenOnBothSides) {
    const auto tools = vor::test::MonoTools::Find();
    if (!tools) GTEST_SKIP() << "mono-devel (mcs, mono) is not installed: the interop was not run";
    vor::test::ScratchFolder scratch("vor-stringcipher");
    ASSERT_FALSE(scratch.path.empty());

    engine::testing::HeadlessWorld world;
    velm_test::LoggerGuard logger;
    // GetUniqueId reads and writes the identifier through this store, so it has to be in place
    // before the first pass phrase is made.
    KeyValueStore::SetInstance(std::make_shared<NonPersistentKeyValueStore>());
    ASSERT_TRUE(UniqueId::SetFixedSuffix("VelmoraNa!#$%&()*+,-./:;<=벨모라넷키"));

    // Pass phrases of three new installations, and of one whose stored text is made of U+00D8 to
    // U+00DF: its shuffled bytes pair up into lone surrogates, which both sides must read as U+FFFD.
    std::vector<std::u16string> passPhrases;
    for (int i = 0; i < 3; ++i) {
        // Without the deletion the second and third rounds would return the first identifier
        // again.
        KeyValueStore::DeleteKey(UniqueId::_kKey);
        auto pass = UniqueId::GetUniqueId();
        ASSERT_TRUE(pass.has_value());
        passPhrases.push_back(*pass);
    }
    std::string surrogateBytes;
    // C3 98 to C3 9F are the UTF-8 forms of U+00D8 to U+00DF. The loop repeats these eight, so i =
    // 9 gives C3 99, and makes 63 characters.
    for (int i = 0; i < 63; ++i) surrogateBytes += std::string{'\xc3', static_cast<char>(0x98 + i % 8)};  // U+00D8..
    KeyValueStore::SetString(UniqueId::_kKey, surrogateBytes);
    passPhrases.push_back(UniqueId::GetUniqueId().value());
    // Guards the test data: without a lone surrogate in this phrase, the replacement by U+FFFD
    // would go untested.
    ASSERT_TRUE(HasLoneSurrogate(passPhrases.back()));
    // The phrases are copies by now, so the store and the suffix are no longer needed.
    KeyValueStore::ResetInstance();
    UniqueId::ClearFixedSuffix();

    // The lengths 31, 32 and 33 lie around the 32-byte block, where the amount of padding changes
    // most.
    const std::string plains[] = {"", "r", std::string(31, 'x'), std::string(32, 'y'), std::string(33, 'z'),
                                  "eyJhbGciOi.refresh.token/+=", "Grüße — 世界 🎲 한국어", std::string(700, 't')};
    struct Request {
        std::string plain;
        std::u16string pass;
        std::string ours;
    };
    std::vector<Request> requests;
    std::ofstream file(scratch.path / "requests.txt", std::ios::binary);
    for (const std::u16string& pass : passPhrases) {
        for (const std::string& plain : plains) {
            auto sealed = StringCipher::Encrypt(plain, pass);
            ASSERT_TRUE(sealed) << sealed.error();
            // Each request takes two lines: the peer seals the text for the first and opens our
            // sealed text for the second. Plain texts travel as hex, so an empty or non-ASCII one
            // cannot disturb the tab-separated fields.
            file << "encrypt\t" << UnitsHex(pass) << '\t' << Hex(plain) << '\n';
            file << "decrypt\t" << UnitsHex(pass) << '\t' << sealed.value() << '\n';
            requests.push_back({plain, pass, sealed.value()});
        }
    }
    // Closing flushes the buffer; the peer reads the file as a separate process.
    file.close();

    const fs::path peer = fs::path(VOR_SOURCE_DIR) / "tests/engine/crypto/interop/RijndaelPeer.cs";
    const fs::path exe = scratch.path / "peer.exe";
    ASSERT_EQ(tools->Compile({peer}, exe, scratch.path / "mcs.txt"), 0) << vor::test::ReadFile(scratch.path / "mcs.txt");
    ASSERT_EQ(tools->Run(exe, {(scratch.path / "requests.txt").string()}, scratch.path / "out.txt"), 0);
    std::vector<std::string> answers;
    std::istringstream lines(vor::test::ReadFile(scratch.path / "out.txt"));
    for (std::string line; std::getline(lines, line);) answers.push_back(line);
    // Answers are matched by position, so a missing line would shift all that follow. Four phrases
    // and eight texts give 32 requests and 64 answers. An empty text comes back as an empty line,
    // which getline still counts.
    ASSERT_EQ(answers.size(), 2 * requests.size());

    for (std::size_t i = 0; i < requests.size(); ++i) {
        const Request& r = requests[i];
        SCOPED_TRACE("plain of " + std::to_string(r.plain.size()) + " bytes, pass phrase " + UnitsHex(r.pass));
        // The peer's sealed text cannot be compared with ours, since salt and vector differ each
        // time. Opening it is the proof.
        auto opened = StringCipher::Decrypt(answers[2 * i], r.pass);
        ASSERT_TRUE(opened) << "mono's " << answers[2 * i] << ": " << opened.error();
        EXPECT_EQ(opened.value(), r.plain);
        EXPECT_EQ(answers[2 * i + 1], Hex(r.plain)) << "mono could not open " << r.ours;
    }
}

}  // namespace
