/*
 * Shows translated text on a label and can produce it again after a language change. The widget
 * remembers what it last showed, either a key with up to three inserts or a copy of a message
 * packet, and UpdateLocalization rebuilds the text from that. Each entry point calls Initialize
 * first, so text can be set before the widget has started. UIRootLocalization walks all interface
 * roots to refresh their labels and language listeners.
 */
#include "framework/Common/LocalizedTextWidget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UIRoot.h"

namespace Qor::Common {

using engine::ui::Localization;

void LocalizedTextWidget::Initialize() {
    // Runs once only: a second pass would take the translated text for the key.
    if (_initialized) return;
    _label = GetComponent<engine::ui::UILabel>();
    if (engine::ui::UILabel* label = _label.get(); label && LocalizeOnStart) {
        _key = label->text();
        label->setText(Localization::Get(*_key));
    }
    _initialized = true;
}

std::string LocalizedTextWidget::Formatted() const {
    std::vector<std::string> args;
    // An unset insert becomes an empty string and keeps its position, so with two inserts and the
    // first unset, the second still fills the second place.
    for (const std::optional<std::string>* a : {&_arg0, &_arg1, &_arg2})
        if (static_cast<int>(args.size()) < _argCount) args.push_back(a->value_or(std::string()));
    return Localization::FormatText(Localization::Get(*_key), args);
}

void LocalizedTextWidget::UpdateLocalization() {
    Initialize();
    if (!_key) return;
    engine::ui::UILabel* label = _label.get();
    if (!label) return;
    // A stored message takes precedence over the key, because its inserts are known only to the
    // message itself.
    if (_message) {
        // The message again in the new language, with the inserts it was shown with.
        label->setText(_message->Relocalize());
    } else if (_argCount == 0) {
        label->setText(Localization::Get(*_key));
    } else if (_argCount <= 3) {
        label->setText(Formatted());
    }
    label->UpdateAnchors();
}

void LocalizedTextWidget::ShowKey(std::optional<std::string> key, std::vector<std::optional<std::string>> args) {
    Initialize();
    engine::ui::UILabel* label = _label.get();
    if (key && !key->empty()) {
        _key = std::move(key);
        // Dropped so that a later refresh uses the new key and not the earlier message.
        _message.reset();
        // Counted before the padding to three: one insert gives a count of 1, and the two added
        // empty ones are ignored by Formatted.
        _argCount = static_cast<int>(args.size());
        args.resize(3);
        _arg0 = std::move(args[0]);
        _arg1 = std::move(args[1]);
        _arg2 = std::move(args[2]);
        if (label) label->setText(_argCount == 0 ? Localization::Get(*_key) : Formatted());
    } else if (label) {
        // Only the visible text goes; the stored key or message remains for the next refresh.
        label->setText(std::string());
    }
    if (label) label->UpdateAnchors();
}

void LocalizedTextWidget::UpdateLocalization(const ILocalizedMessage* packet) {
    if (!packet) return;
    Initialize();
    engine::ui::UILabel* label = _label.get();
    if (packet->Key().empty()) {
        // The stored key stays: an empty message only clears the text.
        if (label) label->setText(std::string());
    } else {
        _key = packet->Key();
        // The message carries its own inserts, so those left from an earlier ShowKey are cleared.
        _arg0.reset(), _arg1.reset(), _arg2.reset();
        _argCount = 0;
        _message = packet->Clone();
        if (label) label->setText(packet->LocalizedValue());
    }
    if (label) label->UpdateAnchors();
}

void UIRootLocalization::LocalizeAllLabels() {
    // The list is held by value, so roots added or removed while labels refresh do not disturb the
    // loop.
    const std::vector<engine::ui::UIRoot*> roots = engine::ui::UIRoot::list();
    for (engine::ui::UIRoot* root : roots) {
        engine::GameObject* go = root->gameObject();
        for (engine::ui::UILocalize* l : go->GetComponentsInChildren<engine::ui::UILocalize>(true))
            if (l) l->Localize();
        for (LocalizedTextWidget* w : go->GetComponentsInChildren<LocalizedTextWidget>(true))
            if (w) w->UpdateLocalization();
    }
}

void UIRootLocalization::LocalizeAllTextures(const std::string& languageCode) {
    const std::vector<engine::ui::UIRoot*> roots = engine::ui::UIRoot::list();
    for (engine::ui::UIRoot* root : roots)
        for (ILanguageChangedListener* l : root->gameObject()->GetComponentsInChildren<ILanguageChangedListener>(true))
            if (l) l->OnLanguageChanged(languageCode);
}

}  // namespace Qor::Common
