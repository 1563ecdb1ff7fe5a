#pragma once
// LocalizedTextWidget: the label of its object shows a text key in the current language, with up
// to three format arguments kept as text, or a game message packet; after a language change
// UpdateLocalization() shows the same again in the new language. A message packet is kept (a
// copy) and re-resolved with its inserts, never shown as its bare key.
//
// Packets of the content database are any type with a `Key` member (a string, or an optional
// string where null is "no key").

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "framework/Common/LocalizedMessage.h"

namespace Qor::Common {

class LocalizedTextWidget : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<LocalizedTextWidget>& t) {
        t.Field("LocalizeOnStart", &LocalizedTextWidget::LocalizeOnStart);
    }

    /// At initialisation the label's text is taken as the key and replaced by its text.
    bool LocalizeOnStart = false;

    /// Shows the last key (or message) again in the current language.
    void UpdateLocalization();

    /// The packet's key with up to three arguments (any values; null pointers stay null).
    template <class Packet, class... A>
        requires(sizeof...(A) <= 3 && requires(const Packet& p) { p.Key; })
    void UpdateLocalization(const Packet* packet, const A&... args) {
        ShowKey(packet ? KeyOf(*packet) : std::nullopt, {ArgText(args)...});
    }
    /// Shows a game message packet's resolved text; a null packet does nothing.
    void UpdateLocalization(const ILocalizedMessage* packet);

    /// The packet exists and its key is neither null nor empty.
    template <class Packet>
    static bool IsValidLocalization(const Packet* packet) {
        if (!packet) return false;
        const auto key = KeyOf(*packet);
        return key && !key->empty();
    }

    const std::optional<std::string>& key() const { return _key; }
    int argCount() const { return _argCount; }
    engine::ui::UILabel* label() const { return _label.get(); }

protected:
    void Awake() override { Initialize(); }

private:
    template <class Packet>
    static std::optional<std::string> KeyOf(const Packet& p) {
        if constexpr (requires { p.Key.has_value(); }) return p.Key;
        else return std::optional<std::string>(p.Key);
    }
    static std::optional<std::string> ArgText(std::nullptr_t) { return std::nullopt; }
    static std::optional<std::string> ArgText(const std::optional<std::string>& s) { return s; }
    static std::optional<std::string> ArgText(const char* s) {
        return s ? std::optional<std::string>(s) : std::nullopt;
    }
    template <class T>
    static std::optional<std::string> ArgText(const T& v) {
        if constexpr (std::is_pointer_v<T>) {
            if (!v) return std::nullopt;
            return engine::ToText(*v);
        } else {
            return engine::ToText(v);
        }
    }
    void Initialize();
    void ShowKey(std::optional<std::string> key, std::vector<std::optional<std::string>> args);
    std::string Formatted() const;

    bool _initialized = false;
    engine::Ref<engine::ui::UILabel> _label;
    std::optional<std::string> _key;
    int _argCount = 0;
    std::optional<std::string> _arg0, _arg1, _arg2;
    std::shared_ptr<const ILocalizedMessage> _message;  ///< the message shown, kept to re-resolve it
};

/// The app's additions to the interface roots, run by the options menu after a language change.
class UIRootLocalization {
public:
    /// For every listed root, components under it included inactive ones: every UILocalize
    /// refreshes its label, then every LocalizedTextWidget runs UpdateLocalization().
    static void LocalizeAllLabels();
    /// Every component under every listed root (inactive ones included) that listens for
    /// language changes hears the new language's code.
    static void LocalizeAllTextures(const std::string& languageCode);
};

}  // namespace Qor::Common
