#pragma once
// FontSizeHomogenizer: gives a group of labels one common best-fit font size, the smallest that
// each active, non-empty label needs. A trigger (being enabled, a display-mode, aspect or language
// change, its own rectangle resizing, SetNeedsFontSizeUpdate) asks for at least two passes, one a
// frame at the end of the frame; passes go on until two in a row agree within 1 point.
// Main thread.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIRect.h"
#include "services/interface/UserInterface/PreferencesFollower.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class UILabel;
}

namespace VelmoraNet::UserInterface {

class FontSizeHomogenizer final : public PreferencesFollower, public engine::ui::IRectListener {
public:
    static constexpr int kMinimalUpdateCount = 2;

    static void Describe(engine::assets::TypeBuilder<FontSizeHomogenizer>& t);
    FontSizeHomogenizer() : PreferencesFollower(kDisplayMode | kAspect | kLanguage) {}

    void SetNeedsFontSizeUpdate() { _updateCount = kMinimalUpdateCount; }
    /// The size the last pass gave every label (0 before the first).
    float StabilisedFontSize() const { return _stabilisedFontSize; }
    int UpdateCount() const { return _updateCount; }

    std::vector<engine::Ref<engine::ui::UILabel>> labels;

    void OnRectDimensionsChanged() override { SetNeedsFontSizeUpdate(); }

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnPreferencesChanged() override { SetNeedsFontSizeUpdate(); }

private:
    /// One pass: best fit on each taken label, then the smallest size on all of them.
    void Pass();

    /// The size a label is fitted from: its own size, unless that is the one a pass gave it.
    struct Fitted {
        engine::InstanceId label = 0;
        int base = 0;     ///< the size it asked for
        int applied = 0;  ///< the size the last pass set
    };
    Fitted& FittedOf(engine::ui::UILabel& label);

    int _updateCount = 0;
    float _stabilisedFontSize = 0.0f;
    std::vector<Fitted> fitted_;
};

}  // namespace VelmoraNet::UserInterface
