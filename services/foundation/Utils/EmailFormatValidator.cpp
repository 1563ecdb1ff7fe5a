#include "services/foundation/Utils/EmailFormatValidator.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace VelmoraNet::Utils {
namespace {

using CodePoints = std::vector<UChar32>;

bool Decode(std::string_view text, CodePoints& out) {
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(s, i, length, c);
        if (c < 0) return false;
        out.push_back(c);
    }
    return true;
}

bool IsAsciiLetter(UChar32 c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(UChar32 c) { return c >= '0' && c <= '9'; }
bool IsAsciiAlnum(UChar32 c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }

// A word character in the broad sense of regular expressions: letters, non-spacing marks,
// decimal digits and connector punctuation (the underscore among them).
bool IsWord(UChar32 c) {
    const auto mask = U_GET_GC_MASK(c);
    return (mask & (U_GC_L_MASK | U_GC_MN_MASK | U_GC_ND_MASK | U_GC_PC_MASK)) != 0;
}

bool IsLocalMark(UChar32 c) {
    static constexpr std::u32string_view kMarks = U"-!#$%&'*+/=?^`{}|~";
    return kMarks.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

// Local part up to (not including) `at`.
bool IsLocalPart(const CodePoints& cp, std::size_t at) {
    if (at == 0) return false;
    if (cp[0] == '"') return at >= 3 && cp[at - 1] == '"';  // the first quote after the opening one ends it
    if (!IsAsciiAlnum(cp[0]) || !IsAsciiAlnum(cp[at - 1])) return false;
    for (std::size_t i = 1; i < at; ++i) {
        const UChar32 c = cp[i];
        if (c == '.') {
            if (cp[i + 1] == '.') return false;
        } else if (!IsLocalMark(c) && !IsWord(c)) {
            return false;
        }
    }
    return true;
}

// "[" d{1,3} ("." d{1,3}){3} "]" over cp[from, end).
bool IsBracketedAddress(const CodePoints& cp, std::size_t from) {
    std::size_t i = from + 1;
    for (int group = 0; group < 4; ++group) {
        std::size_t digits = 0;
        while (i < cp.size() && IsAsciiDigit(cp[i]) && digits < 4) {
            ++i;
            ++digits;
        }
        if (digits < 1 || digits > 3) return false;
        const UChar32 separator = group < 3 ? '.' : ']';
        if (i >= cp.size() || cp[i] != separator) return false;
        ++i;
    }
    return i == cp.size();
}

bool IsLabel(const CodePoints& cp, std::size_t begin, std::size_t end) {
    if (end - begin < 2 || !IsAsciiAlnum(cp[begin]) || !IsAsciiAlnum(cp[end - 1])) return false;
    for (std::size_t i = begin + 1; i + 1 < end; ++i)
        if (cp[i] != '-' && !IsWord(cp[i])) return false;
    return true;
}

// Labels each followed by a dot, then 2 to 6 ASCII letters. Labels hold no dot, so the dots split
// the domain unambiguously.
bool IsHostName(const CodePoints& cp, std::size_t from) {
    std::size_t labels = 0;
    std::size_t begin = from;
    for (std::size_t i = from; i < cp.size(); ++i) {
        if (cp[i] != '.') continue;
        if (!IsLabel(cp, begin, i)) return false;
        ++labels;
        begin = i + 1;
    }
    const std::size_t topLength = cp.size() - begin;
    if (labels == 0 || topLength < 2 || topLength > 6) return false;
    for (std::size_t i = begin; i < cp.size(); ++i)
        if (!IsAsciiLetter(cp[i])) return false;
    return true;
}

}  // namespace

bool EmailFormatValidator::IsValidEmail(std::optional<std::string_view> candidate) {
    if (!candidate) return false;
    CodePoints cp;
    if (!Decode(*candidate, cp)) return false;
    // The local part ends at its first "@" (a quoted one at its closing quote): neither form can
    // hold an "@" past that point except inside quotes, which end at the first quote.
    std::size_t at = 0;
    if (!cp.empty() && cp[0] == '"') {
        std::size_t close = 1;
        while (close < cp.size() && cp[close] != '"') ++close;
        at = close + 1;
    } else {
        while (at < cp.size() && cp[at] != '@') ++at;
    }
    if (at >= cp.size() || cp[at] != '@' || !IsLocalPart(cp, at)) return false;
    const std::size_t domain = at + 1;
    if (domain >= cp.size()) return false;
    return cp[domain] == '[' ? IsBracketedAddress(cp, domain) : IsHostName(cp, domain);
}

}  // namespace VelmoraNet::Utils
