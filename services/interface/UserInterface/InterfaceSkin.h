#pragma once
// InterfaceSkin: the templates of the services' interface, a data asset set up with the scenes
// ({"type": "InterfaceSkin", "toasterPrefab": "VelmoraNet/Toaster", ...}). The services root holds
// one as its interface-skin service; without one set up, the root falls back to a copy of the
// built-in "InterfaceDefaultSkin". Main thread.

#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/ResourceRef.h"
#include "engine/assets/SceneFiles.h"
#include "services/foundation/Foundation/CoreServices.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace VelmoraNet::UserInterface {

class InterfaceSkin final : public engine::assets::DataAsset {
public:
    static constexpr const char* kDefaultSkinPath = "InterfaceDefaultSkin";

    static void Describe(engine::assets::TypeBuilder<InterfaceSkin>& t);

    using TemplateRef = engine::assets::ResourceRef<engine::assets::Template>;
    TemplateRef alertControllerPrefab;        ///< the alert dialog
    TemplateRef toasterPrefab;                ///< one toast
    TemplateRef ssoPrefab;                    ///< the sign-in wizard
    TemplateRef updateEmailPopUpPrefab;       ///< the update-e-mail pop-up
    TemplateRef validatedAccountPopUpPrefab;  ///< the validated-account pop-up

    /// The services root's skin; null without a root (logged by the root's lookup) or a skin.
    static InterfaceSkin* Current();
};

/// The root's interface-skin service: holds the skin it was given, or the fallback.
class InterfaceSkinService final : public Foundation::CoreService {
public:
    /// An empty `skin` logs "Interface Skin not provided -> Fall back to default" (Warning, module
    /// "CoreApplication") and takes a copy of the built-in default (none when that resource is not
    /// an interface skin).
    explicit InterfaceSkinService(engine::assets::Asset<InterfaceSkin> skin);
    InterfaceSkin* skin() const { return skin_.get(); }

private:
    engine::assets::Asset<InterfaceSkin> skin_;
};

}  // namespace VelmoraNet::UserInterface
