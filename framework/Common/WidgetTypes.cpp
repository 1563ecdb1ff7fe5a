/*
 * Binds component classes to the type names scene files use, in one guarded pass.
 */
#include "framework/Common/WidgetTypes.h"

#include "engine/assets/Registry.h"
#include "framework/Common/GraphWidgetProxy.h"
#include "framework/Common/LabelClampHeight.h"
#include "framework/Common/LocalizedTextWidget.h"
#include "framework/Common/PageIndicator.h"
#include "framework/Common/Qor_UILabel.h"
#include "framework/Common/Qor_UIPopupList.h"
#include "framework/Common/UIDragScrollViewInfinite.h"
#include "framework/Common/UISimpleTable.h"
#include "framework/Common/UITweenShowHide.h"
#include "framework/GameView/GameViewButton.h"

namespace Qor::Common {

void RegisterWidgetTypes() {
    // The flag outlives the call, so a repeated call returns before it can register a name twice.
    static bool done = false;
    if (done) return;
    done = true;
    using engine::assets::Register;
    // The string is the scene-side name and is separate from the C++ one: renaming a class should
    // leave its string alone unless the scenes change too. A new component of this group needs its
    // own entry here.
    Register<LocalizedTextWidget>("LocalizedTextWidget");
    Register<LabelClampHeight>("LabelClampHeight");
    Register<PageIndicator>("PageIndicator");
    Register<GraphWidgetProxy>("GraphWidgetProxy");
    Register<UISimpleTable>("UISimpleTable");
    Register<UISimpleTableHint>("UISimpleTableHint");
    Register<UIDragScrollViewInfinite>("UIDragScrollViewInfinite");
    Register<Qor_UILabel>("Qor_UILabel");
    Register<Qor_UIPopupList>("Qor_UIPopupList");
    Register<UIScrollablePopupList>("UIScrollablePopupList");
    Register<UITweenShowHide>("UITweenShowHide");
    Register<GameViewButton>("GameViewButton");
    Register<GameViewManager>("GameViewManager");
}

}  // namespace Qor::Common
