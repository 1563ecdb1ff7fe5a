/*
 * Gives the interface its set of pop-up and toast templates through a service on the root. The
 * service settles its skin once, in the constructor, and Current reads it from the root on each
 * call. Callers of Current must be ready for null.
 */
#include "services/interface/UserInterface/InterfaceSkin.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeBuilder.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/VelmLogger.h"

namespace VelmoraNet::UserInterface {

void InterfaceSkin::Describe(engine::assets::TypeBuilder<InterfaceSkin>& t) {
    t.Field("alertControllerPrefab", &InterfaceSkin::alertControllerPrefab)
        .Field("toasterPrefab", &InterfaceSkin::toasterPrefab)
        .Field("ssoPrefab", &InterfaceSkin::ssoPrefab)
        .Field("updateEmailPopUpPrefab", &InterfaceSkin::updateEmailPopUpPrefab)
        .Field("validatedAccountPopUpPrefab", &InterfaceSkin::validatedAccountPopUpPrefab);
}

// Null has three sources: no root, no skin service, or a service whose default failed to load. The
// service keeps holding the skin; the caller gets a plain pointer.
InterfaceSkin* InterfaceSkin::Current() {
    Foundation::CoreApplication* root = Foundation::CoreApplication::Instance();
    if (!root) return nullptr;
    const InterfaceSkinService* service = root->Service<InterfaceSkinService>();
    return service ? service->skin() : nullptr;
}

InterfaceSkinService::InterfaceSkinService(engine::assets::Asset<InterfaceSkin> skin) : skin_(std::move(skin)) {
    // Tests the member, since the parameter has been moved from.
    if (skin_) return;
    Foundation::VelmLogger::Warning(Foundation::CoreApplication::_kModuleName,
                                    std::string_view("Interface Skin not provided -> Fall back to default"));
    auto builtIn = engine::assets::Resources::TryLoad<InterfaceSkin>(InterfaceSkin::kDefaultSkinPath);
    if (!builtIn) {
        Foundation::VelmLogger::Error(Foundation::CoreApplication::_kModuleName,
                                      "The built-in interface skin could not be loaded: " + builtIn.error().message);
        // skin_ stays empty and the service lives on, so the failure shows later as a null from
        // Current.
        return;
    }
    // A copy, so a screen that changes the skin never changes the cached default.
    skin_ = engine::assets::CopyAsset(*builtIn.value());
}

}  // namespace VelmoraNet::UserInterface
