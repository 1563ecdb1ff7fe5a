#pragma once
// One line of the debug console's list: a bubble and two labels (the line, its origin), coloured
// by the line's severity. Main thread.

#include <vector>

#include "engine/core/Color.h"
#include "engine/assets/Enums.h"
#include "engine/core/Ref.h"
#include "services/foundation/Foundation/Console.h"
#include "services/interface/UserInterface/TableView/TableViewCell.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class UILabel;
class UIWidget;
}  // namespace engine::ui

namespace VelmoraNet::UserInterface {

class ConsoleTableViewCell final : public TableViewCell {
public:
    struct ColorSetting {
        Foundation::VelmLogger::Severity severity = Foundation::VelmLogger::Severity::Debug;
        engine::Color bubbleColor = engine::Color::white();
        engine::Color textColor = engine::Color::black();
        static void Describe(engine::assets::TypeBuilder<ColorSetting>& t);
    };
    static void Describe(engine::assets::TypeBuilder<ConsoleTableViewCell>& t);

    engine::Ref<engine::ui::UIWidget> _bubble;
    engine::Ref<engine::ui::UILabel> _messageLabel;
    engine::Ref<engine::ui::UILabel> _stackLabel;
    engine::Color _defaultBubbleColor = engine::Color::white();
    engine::Color _defaultTextColor = engine::Color::black();
    float _smallDisplayModeHeight = 40.0f;
    float _regularDisplayModeHeight = 48.0f;
    float _bigDisplayModeHeight = 56.0f;
    /// Every setting of the line's severity applies in turn: the last one wins.
    std::vector<ColorSetting> _bubbleColorSettings;

    const Foundation::Console::Item& Item() const { return _item; }
    void Setup(const Foundation::Console::Item& item);
    /// The row height of the current display mode.
    float ComputePreferredHeight() const;

private:
    Foundation::Console::Item _item;
};

}  // namespace VelmoraNet::UserInterface

namespace VelmoraNet::Foundation {
inline constexpr engine::assets::EnumEntry<VelmLogger::Severity> kSeverityNames[] = {
    {"Trace", VelmLogger::Severity::Trace},     {"Debug", VelmLogger::Severity::Debug},
    {"Info", VelmLogger::Severity::Info},       {"Notice", VelmLogger::Severity::Notice},
    {"Warning", VelmLogger::Severity::Warning}, {"Error", VelmLogger::Severity::Error},
    {"Fatal", VelmLogger::Severity::Fatal}};
constexpr engine::assets::EnumTable<VelmLogger::Severity> DescribeEnum(VelmLogger::Severity) {
    return {"Severity", kSeverityNames};
}
}  // namespace VelmoraNet::Foundation
