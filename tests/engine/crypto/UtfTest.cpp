// The text checks behind the pass-phrase cipher (and the save streams): what counts as UTF-8, and how
// UTF-16 code units become UTF-8.

#include <gtest/gtest.h>

#include "engine/core/Utf8.h"
#include "engine/crypto/detail/Utf.h"

namespace engine::crypto::detail {
namespace {

// Feeds IsValidUtf8 and Utf16ToUtf8 small tables of inputs at the edges of the encodings. The
// first must refuse malformed bytes; the second has no failure result and puts U+FFFD in place of
// a surrogate without its partner. The tests are independent of each other.
TEST(Utf, IsValidUtf8AcceptsWellFormedTextOnly) {
    const std::pair<const char*, std::string> good[] = {
        {"empty", ""},
        {"ASCII with NUL", std::string("a\0b", 3)},
        {"two bytes", "\xc3\xa9"},
        {"three bytes", "\xe2\x82\xac"},
        {"four bytes", "\xf0\x9f\x8e\xb2"},
        {"highest code point", "\xf4\x8f\xbf\xbf"},
        {"U+FFFD", "\xef\xbf\xbd"},
    };
    for (const auto& [name, text] : good) {
        EXPECT_TRUE(IsValidUtf8(text)) << name;
    }
    // Overlong forms spell a character in more bytes than it needs: c0 af decodes to 0x2f, '/',
    // which fits in one. f4 90 80 80 would be U+110000, one past the highest code point accepted
    // above.
    const std::pair<const char*, std::string> bad[] = {
        {"stray continuation", "\x80"},
        {"cut short", "\xe2\x82"},
        {"continuation missing", "\xc3("},
        {"overlong two bytes", "\xc0\xaf"},
        {"overlong three bytes", "\xe0\x80\xaf"},
        {"overlong four bytes", "\xf0\x80\x80\xaf"},
        {"surrogate", "\xed\xa0\x80"},
        {"above U+10FFFF", "\xf4\x90\x80\x80"},
        {"five-byte lead", "\xf8\x88\x80\x80\x80"},
        {"byte FF", "ab\xff"},
        {"byte FF after a long ASCII run", std::string(20, 'a') + "\xff"},
    };
    for (const auto& [name, text] : bad) {
        EXPECT_FALSE(IsValidUtf8(text)) << name;
    }
}

TEST(Utf, Utf16ToUtf8ReplacesHalvesOfNoPair) {
    // Two surrogates in the wrong order give two replacements, not one. In d83d d83d dca9 the
    // first is replaced and the second still pairs up, to U+1F4A9. The last string needs its
    // length of 4 because it starts with a NUL.
    const std::pair<std::u16string, std::string> cases[] = {
        {u"", ""},
        {u"A\u00e9\u20ac", "A\xc3\xa9\xe2\x82\xac"},
        {u"\U0001F3B2", "\xf0\x9f\x8e\xb2"},
        {{char16_t(0xd800)}, "\xef\xbf\xbd"},
        {{char16_t(0xdc00), char16_t(0xd800)}, "\xef\xbf\xbd\xef\xbf\xbd"},
        // A high half followed by a character: the half is replaced, the character kept.
        {{char16_t(0xd83d), u'x'}, "\xef\xbf\xbdx"},
        {{char16_t(0xd83d), char16_t(0xd83d), char16_t(0xdca9)}, "\xef\xbf\xbd\xf0\x9f\x92\xa9"},
        {{u'\0', char16_t(0xffff)}, std::string("\0\xef\xbf\xbf", 4)},
    };
    for (const auto& [units, utf8] : cases) {
        EXPECT_EQ(Utf16ToUtf8(units), utf8);
    }
}

}  // namespace
}  // namespace engine::crypto::detail
