/*
 * Makes a device identifier once, keeps it in the key-value store and derives the returned text
 * from it at each call. A new identifier is random GUID digits plus a configured suffix, shuffled
 * with a random seed, so the suffix must be set before the first identifier is made. The returned
 * text is a second shuffle, seeded from the user agent text, so it repeats as long as the stored
 * text and the user agent stay the same.
 */
#include "services/foundation/Utils/UniqueId.h"

#include <array>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/crypto/Random.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/KeyValueStore/KeyValueStore.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/foundation/Utils/Utf16.h"

namespace VelmoraNet::Utils {
namespace {

using Foundation::VelmLogger;

std::optional<std::u16string>& FixedSuffix() {
    // Held inside a function, so it exists by the first call whatever the start-up order.
    static std::optional<std::u16string> suffix;
    return suffix;
}

// 32 lower-case hexadecimal digits of a random (version 4) GUID.
std::optional<std::u16string> NewGuidDigits() {
    std::array<std::uint8_t, 16> bytes{};
    if (auto filled = engine::crypto::FillRandom(bytes); !filled) {
        VelmLogger::Error(UniqueId::_kModuleName,
                          "The device identifier cannot be made: no random bytes (" + filled.error() + ")");
        return std::nullopt;
    }
    // The masks keep the random low bits: 0xA7 becomes 0x47 here, and 0xE5 in byte 8 becomes 0xA5.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    std::u16string digits;
    for (const std::uint8_t b : bytes) {
        digits.push_back(kDigits[b >> 4]);
        digits.push_back(kDigits[b & 0x0F]);
    }
    return digits;
}

std::uint32_t SumOfUnits(std::u16string_view text) {
    std::uint32_t sum = 0;
    // Order plays no part: "AB" and "BA" both give 65 + 66 = 131.
    for (const char16_t unit : text) sum += unit;
    return sum;
}

}  // namespace

bool UniqueId::SetFixedSuffix(std::string_view utf8) {
    std::u16string units = ToUtf16(utf8);
    // The length counts UTF-16 units, so a character outside the basic plane counts as two. On a
    // mismatch, a suffix set earlier stays in place.
    if (units.size() != kFixedSuffixLength) {
        VelmLogger::Error(_kModuleName, std::string("The setting ") + kFixedSuffixSetting + " must hold " +
                                            std::to_string(kFixedSuffixLength) + " UTF-16 code units, not " +
                                            std::to_string(units.size()));
        return false;
    }
    FixedSuffix() = std::move(units);
    return true;
}

void UniqueId::ClearFixedSuffix() {
    FixedSuffix().reset();
}

std::u16string UniqueId::Shuffle(std::u16string_view text, std::uint32_t seed) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t unit : text) {
        // Low byte first, and the units are rebuilt below in the same order. Shuffling bytes
        // instead of units mixes halves of different characters.
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    engine::RandomGenerator generator(seed);  // private: the same seed always draws the same swaps
    for (std::size_t i = bytes.size(); i-- > 1;) {
        // The upper bound is excluded, so j is below i and no byte ends where it began. Changing
        // the bound or the loop order would change the text derived from identifiers already
        // stored.
        const auto j = static_cast<std::size_t>(generator.Range(0, static_cast<int>(i)));
        std::swap(bytes[i], bytes[j]);
    }
    std::u16string out(text.size(), u'\0');
    for (std::size_t k = 0; k < out.size(); ++k) {
        const auto unit = static_cast<char16_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8));
        // Two zero bytes can meet, as ASCII text has a zero in each unit; 1 replaces the result so
        // that the text holds no null unit.
        out[k] = unit == 0 ? char16_t{1} : unit;
    }
    return out;
}

std::optional<std::string> UniqueId::MakeIdentifier() {
    if (!FixedSuffix()) {
        VelmLogger::Error(_kModuleName, std::string("The device identifier cannot be made: the setting ") +
                                            kFixedSuffixSetting + " is not set");
        return std::nullopt;
    }
    std::optional<std::u16string> text = NewGuidDigits();
    if (!text) return std::nullopt;
    *text += *FixedSuffix();
    const auto seed = static_cast<std::uint32_t>(engine::Random::Range(0, std::numeric_limits<std::int32_t>::max()));
    // Stored as UTF-8; a shuffled unit that is half of no surrogate pair is stored as U+FFFD, and
    // the pass phrase is always made from the stored form, so every call agrees with the first.
    return ToUtf8(Shuffle(*text, seed));
}

std::optional<std::u16string> UniqueId::GetUniqueId() {
    using Foundation::KeyValueStore;
    std::string stored;
    // A stored identifier is used as it is, without needing the suffix or new random bytes.
    if (KeyValueStore::HasKey(_kKey)) {
        stored = KeyValueStore::GetString(_kKey);
    } else {
        std::optional<std::string> made = MakeIdentifier();
        if (!made) return std::nullopt;
        stored = std::move(*made);
        KeyValueStore::SetString(_kKey, stored);
        // Saved before the result is given back, so that later calls start from the same text.
        KeyValueStore::Save();
    }
    const std::uint32_t seed = SumOfUnits(ToUtf16(Foundation::CoreApplication::GetUserAgentLite()));
    return Shuffle(ToUtf16(stored), seed);
}

}  // namespace VelmoraNet::Utils
