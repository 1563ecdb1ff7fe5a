#pragma once
// Qor_UILabel: a label whose minimum width and height (the sizes it is never made smaller than)
// are set in the scene; 2 × 2 by default.

#include "engine/ui/Describe.h"
#include "engine/ui/UILabel.h"

namespace Qor::Common {

class Qor_UILabel : public engine::ui::UILabel {
public:
    static void Describe(engine::assets::TypeBuilder<Qor_UILabel>& t) {
        engine::ui::UILabel::Describe(t);
        t.Field("MinWidth", &Qor_UILabel::MinWidth).Field("MinHeight", &Qor_UILabel::MinHeight);
    }

    int MinWidth = 2;
    int MinHeight = 2;
    int minWidth() const override { return MinWidth; }
    int minHeight() const override { return MinHeight; }
};

}  // namespace Qor::Common
