/*
 * Makes the kit's types known to templates by name and gives the services root a factory for its
 * skin service. The skin service itself is not built here but later, when the root runs the
 * factory. The tester's toast presenter is installed last.
 */
#include "services/interface/UserInterface/InterfaceKit.h"

#include "engine/assets/Registry.h"
#include "services/foundation/Foundation/CoreApplicationPlugins.h"
#include "services/interface/UserInterface/Alerts/AlertController.h"
#include "services/interface/UserInterface/Alerts/AlertControllerButton.h"
#include "services/interface/UserInterface/AutoLayoutRectTransform.h"
#include "services/interface/UserInterface/ColumnsLayoutGroup.h"
#include "services/interface/UserInterface/DisplayModeModifiers.h"
#include "services/interface/UserInterface/FontSizeHomogenizer.h"
#include "services/interface/UserInterface/GameObjectModifier.h"
#include "services/interface/UserInterface/InterfaceSkin.h"
#include "services/interface/UserInterface/InterfaceSwitcher.h"
#include "services/interface/UserInterface/LayoutHelpers.h"
#include "services/interface/UserInterface/RectTransformModifier.h"
#include "services/interface/UserInterface/ResponsiveFont.h"
#include "services/interface/UserInterface/ResponsivePopUp.h"
#include "services/interface/UserInterface/RichHyperlink.h"
#include "services/interface/UserInterface/SafeAreaRectTransform.h"
#include "services/interface/UserInterface/ScalerHelper.h"
#include "services/interface/UserInterface/Toasts/ToastPresenter.h"
#include "services/interface/UserInterface/Toasts/Toaster.h"
#include "services/interface/UserInterface/Toasts/ToasterController.h"
#include "services/interface/UserInterface/ToggleButton.h"

namespace VelmoraNet::UserInterface {

// An empty skin is passed on as it is; the constructor of InterfaceSkinService chooses the
// fallback.
void RegisterInterfaceKit(engine::assets::Asset<InterfaceSkin> skin) {
    using engine::assets::Register;
    // Each string is the type name that a template writes. It is spelled like the class but is
    // separate from it: after a class is renamed, existing templates still match only if the
    // string stays.
    Register<InterfaceSkin>("InterfaceSkin");
    Register<ResponsivePopUp>("ResponsivePopUp");
    Register<ResponsiveFont>("ResponsiveFont");
    Register<FontSizeHomogenizer>("FontSizeHomogenizer");
    Register<GameObjectModifier>("GameObjectModifier");
    Register<RectTransformModifier>("RectTransformModifier");
    // The entry structs nested in the modifiers, such as DisplayModeToSprite, are not registered
    // here; they have a Describe of their own and appear as the type of their owner's fields.
    Register<ImageModifier>("ImageModifier");
    Register<LayoutElementModifier>("LayoutElementModifier");
    Register<InterfaceSwitcher>("InterfaceSwitcher");
    // This type and the next four have their code in LayoutHelpers.
    Register<AspectRatioAdjuster>("AspectRatioAdjuster");
    Register<DpiTester>("DpiTester");
    Register<EmulateIosPortraitBar>("EmulateIosPortraitBar");
    Register<MatchScale>("MatchScale");
    Register<OrientationAdjuster>("OrientationAdjuster");
    Register<Toaster>("Toaster");
    Register<ToasterController>("ToasterController");
    Register<AlertController>("AlertController");
    Register<AlertControllerButton>("AlertControllerButton");
    Register<SafeAreaRectTransform>("SafeAreaRectTransform");
    Register<AutoLayoutRectTransform>("AutoLayoutRectTransform");
    Register<ColumnsLayoutGroup>("ColumnsLayoutGroup");
    Register<ScalerHelper>("ScalerHelper");
    Register<ToggleButton>("ToggleButton");
    Register<RichHyperlink>("RichHyperlink");

    // The lambda holds its own copy of the handle, because the parameter is gone by the time the
    // root builds the service. InterfaceSkin::Current asks the root for this same service type, so
    // the two must change together.
    Foundation::CoreApplicationPlugins::RegisterService<InterfaceSkinService>(
        Foundation::ServiceSlot::InterfaceSkin,
        [skin](Foundation::CoreApplication&) { return std::make_unique<InterfaceSkinService>(skin); });
    InstallTesterToastPresenter();
}

}  // namespace VelmoraNet::UserInterface
