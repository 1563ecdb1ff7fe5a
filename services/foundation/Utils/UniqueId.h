#pragma once
// The device pass phrase that keeps the refresh token: a per-installation identifier (32 hex
// digits of a random GUID and a fixed suffix of the build, byte-shuffled once) is stored in the
// key-value store under "key"; each call shuffles it again with a seed taken from the library's
// lite user agent. Both shuffles use a private generator seeded for the purpose, so the same
// stored text and user agent always give the same pass phrase and the game's shared generator is
// never reseeded. Main thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace VelmoraNet::Utils {

class UniqueId {
public:
    static constexpr const char* _kModuleName = "UniqueId";
    static constexpr const char* _kKey = "key";  ///< key-value store key of the stored text
    /// The build setting that holds the fixed suffix: 31 UTF-16 code units (9 Latin letters, 17
    /// punctuation marks, 5 Hangul syllables) appended to every new identifier.
    static constexpr const char* kFixedSuffixSetting = "velmoranet.deviceKeySuffix";
    static constexpr std::size_t kFixedSuffixLength = 31;

    /// Installs the fixed suffix from the build settings (UTF-8). Refused, with an Error, unless it
    /// is 31 UTF-16 code units.
    static bool SetFixedSuffix(std::string_view utf8);
    static void ClearFixedSuffix();

    /// The pass phrase of this installation (63 UTF-16 code units, none of them 0). Makes and
    /// stores the identifier on first use. None, logged at Error, only when there is no stored
    /// identifier and none can be made: the fixed suffix is not set, or the system's random source
    /// failed.
    static std::optional<std::u16string> GetUniqueId();

    /// The byte shuffle of a text's UTF-16 code units (two bytes a unit, low byte first): from the
    /// last byte down to the second, swap with a byte drawn before it; code units that come out 0
    /// become 1. Deterministic for a seed.
    static std::u16string Shuffle(std::u16string_view text, std::uint32_t seed);

private:
    static std::optional<std::string> MakeIdentifier();
};

}  // namespace VelmoraNet::Utils
