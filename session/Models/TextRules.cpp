/*
 * Builds the text rules on ICU. UTF-8 input becomes a UnicodeString that is case-folded for
 * equality or upper-cased by locale, while sorting compares the UTF-8 directly through a collator.
 * The interface language is read anew at each call and mapped to a locale code, so a language
 * change takes effect without any notification.
 */
#include "session/Models/TextRules.h"

#include <memory>
#include <string>
#include <utility>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "engine/ui/Localization.h"

namespace TextRules {

namespace {

icu::UnicodeString Folded(std::string_view text) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    s.foldCase();
    return s;
}

/// The locale of a language column of the text tables ("French" gives "fr").
const char* LocaleOf(std::string_view language) {
    static constexpr std::pair<std::string_view, const char*> kLocales[] = {
        {"English", "en"},  {"French", "fr"},   {"German", "de"},  {"Spanish", "es"},     {"Italian", "it"},
        {"Portuguese", "pt"}, {"Polish", "pl"}, {"Japanese", "ja"}, {"Chinese", "zh"},    {"Czech", "cs"},
        {"Russian", "ru"},  {"Korean", "ko"},   {"Thai", "th"},    {"Ukrainian", "uk"},   {"Hungarian", "hu"}};
    for (const auto& [name, locale] : kLocales)
        if (name == language) return locale;
    return "";  // the root collation
}

// Keeps one collator, for the last language asked for, because a sort calls this at every
// comparison and building a collator is costly. A failed creation leaves null, which the next call
// tries again. The pointer stays owned here and is dead once another language is asked for.
icu::Collator* CollatorFor(const std::string& language) {
    static std::string cachedLanguage;
    static std::unique_ptr<icu::Collator> cached;
    if (!cached || cachedLanguage != language) {
        UErrorCode status = U_ZERO_ERROR;
        cached.reset(icu::Collator::createInstance(icu::Locale(LocaleOf(language)), status));
        if (U_FAILURE(status)) cached.reset();
        cachedLanguage = language;
    }
    return cached.get();
}

}  // namespace

// Full folding can change the length: "Straße" and "STRASSE" both become "strasse" and are equal.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) { return Folded(a) == Folded(b); }

std::string ToUpper(std::string_view text) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    s.toUpper(icu::Locale(LocaleOf(engine::ui::Localization::language())));
    std::string out;
    s.toUTF8String(out);
    return out;
}

int CompareLocalized(std::string_view a, std::string_view b) {
    icu::Collator* collator = CollatorFor(engine::ui::Localization::language());
    // Without a collator the order is that of the raw UTF-8 bytes, so a sort still has a
    // consistent order.
    if (!collator) return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    const auto result = collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                              icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status)) return a.compare(b);
    return static_cast<int>(result);
}

}  // namespace TextRules
