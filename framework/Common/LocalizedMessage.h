#pragma once
// What a label needs of a game message packet (a text key whose inserts were drawn when it was
// shown): the key, the text of its last resolution, and the same text again in the current
// language with the same inserts, so a language change never shows a raw key or a placeholder.
// The game's message packet implements it.

#include <memory>
#include <string>

namespace Qor::Common {

class ILocalizedMessage {
public:
    virtual ~ILocalizedMessage() = default;
    /// The text key; empty for none.
    virtual const std::string& Key() const = 0;
    /// The text of the last resolution.
    virtual std::string LocalizedValue() const = 0;
    /// The key's text in the current language with the inserts already drawn (nothing is drawn anew).
    virtual std::string Relocalize() const = 0;
    /// A copy the label keeps while it shows the message.
    virtual std::unique_ptr<ILocalizedMessage> Clone() const = 0;
};

/// Components that refresh pictures or other content after a language change.
class ILanguageChangedListener {
public:
    virtual ~ILanguageChangedListener() = default;
    virtual void OnLanguageChanged(const std::string& languageCode) = 0;
};

}  // namespace Qor::Common
