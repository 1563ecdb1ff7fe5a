#include "engine/crypto/detail/Utf.h"

#include <cstdint>

namespace engine::crypto::detail {
namespace {

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xc0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xe0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else {
        out.push_back(static_cast<char>(0xf0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
}

bool IsHighSurrogate(char16_t u) {
    return u >= 0xd800 && u <= 0xdbff;
}
bool IsLowSurrogate(char16_t u) {
    return u >= 0xdc00 && u <= 0xdfff;
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
    struct Lead {
        std::uint8_t mask;
        std::uint8_t value;
        std::size_t length;
        char32_t minimum;  // below this the sequence is an overlong form
    };
    static constexpr Lead kLeads[] = {
        {0xe0, 0xc0, 2, 0x80},
        {0xf0, 0xe0, 3, 0x800},
        {0xf8, 0xf0, 4, 0x10000},
    };
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto first = static_cast<std::uint8_t>(bytes[i]);
        if (first < 0x80) {
            ++i;
            continue;
        }
        const Lead* lead = nullptr;
        for (const Lead& candidate : kLeads) {
            if ((first & candidate.mask) == candidate.value) {
                lead = &candidate;
            }
        }
        if (lead == nullptr || bytes.size() - i < lead->length) {
            return false;
        }
        char32_t c = first & static_cast<std::uint8_t>(~lead->mask);
        for (std::size_t k = 1; k < lead->length; ++k) {
            const auto next = static_cast<std::uint8_t>(bytes[i + k]);
            if ((next & 0xc0) != 0x80) {
                return false;
            }
            c = (c << 6) | (next & 0x3f);
        }
        if (c < lead->minimum || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) {
            return false;
        }
        i += lead->length;
    }
    return true;
}

std::string Utf16ToUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size() * 3);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (IsHighSurrogate(u) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            AppendUtf8(out, 0x10000 + ((char32_t{u} - 0xd800) << 10) + (char32_t{units[i + 1]} - 0xdc00));
            ++i;
        } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
            AppendUtf8(out, 0xfffd);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

}  // namespace engine::crypto::detail
