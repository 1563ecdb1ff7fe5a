/*
 * Fills a list row from one console line, choosing its text and its colours, and gives the row
 * height for the current display mode. Setup is called again whenever the row is reused, so it
 * works out text and colours afresh each time. The height depends only on the serialized sizes, so
 * it can be asked of the template cell before any line is set.
 */
#include "services/interface/UserInterface/Console/ConsoleTableViewCell.h"

#include "engine/assets/Registry.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "services/interface/UserInterface/RootServices.h"

namespace VelmoraNet::UserInterface {

void ConsoleTableViewCell::ColorSetting::Describe(engine::assets::TypeBuilder<ColorSetting>& t) {
    t.Field("severity", &ColorSetting::severity)
        .Field("bubbleColor", &ColorSetting::bubbleColor)
        .Field("textColor", &ColorSetting::textColor);
}

void ConsoleTableViewCell::Describe(engine::assets::TypeBuilder<ConsoleTableViewCell>& t) {
    t.Field("_reuseIdentifier", &ConsoleTableViewCell::_reuseIdentifier)
        .Field("_bubble", &ConsoleTableViewCell::_bubble)
        .Field("_messageLabel", &ConsoleTableViewCell::_messageLabel)
        .Field("_stackLabel", &ConsoleTableViewCell::_stackLabel)
        .Field("_defaultBubbleColor", &ConsoleTableViewCell::_defaultBubbleColor)
        .Field("_defaultTextColor", &ConsoleTableViewCell::_defaultTextColor)
        .Field("_smallDisplayModeHeight", &ConsoleTableViewCell::_smallDisplayModeHeight)
        .Field("_regularDisplayModeHeight", &ConsoleTableViewCell::_regularDisplayModeHeight)
        .Field("_bigDisplayModeHeight", &ConsoleTableViewCell::_bigDisplayModeHeight)
        .Field("_bubbleColorSettings", &ConsoleTableViewCell::_bubbleColorSettings);
}

void ConsoleTableViewCell::Setup(const Foundation::Console::Item& item) {
    // Keeps a copy, so Item() stays valid after the console drops the line.
    _item = item;
    // A line without a logger message, or with an empty one, shows its full log string. Otherwise
    // the module goes in front in bold: module "Net" and message "up" give "<b>[Net]</b> up", and
    // a missing module leaves empty brackets.
    const bool plain = !item.VelmLoggerMessage || item.VelmLoggerMessage->empty();
    if (_messageLabel)
        _messageLabel->setText(plain ? item.CompleteLogString
                                     : "<b>[" + item.VelmLoggerModule.value_or("") + "]</b> " + *item.VelmLoggerMessage);
    if (_stackLabel) _stackLabel->setText(item.TopOfStackTrace.value_or(""));
    // Starting from the defaults keeps a reused row from holding on to the colours of its previous
    // line when no setting matches.
    engine::Color bubble = _defaultBubbleColor, text = _defaultTextColor;
    for (const ColorSetting& setting : _bubbleColorSettings)
        if (setting.severity == item.Severity) {
            bubble = setting.bubbleColor;
            text = setting.textColor;
        }
    if (_bubble) _bubble->setColor(bubble);
    if (_messageLabel) _messageLabel->setColor(text);
    if (_stackLabel) _stackLabel->setColor(text);
}

float ConsoleTableViewCell::ComputePreferredHeight() const {
    switch (CurrentDisplayMode()) {
        case DisplayMode::Small:
            return _smallDisplayModeHeight;
        case DisplayMode::Big:
            return _bigDisplayModeHeight;
        // Any mode other than Small or Big, Unknown included, gets the regular height, 48 unless
        // the template sets another.
        default:
            return _regularDisplayModeHeight;
    }
}

}  // namespace VelmoraNet::UserInterface
